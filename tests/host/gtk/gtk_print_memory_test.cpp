// The print settings kept between prints: what the dialog chose goes to the
// state file in GTK's own key-file form, without the file that was printed
// to; the next dialog gets it back, and Print to File proposes the
// document's name in the documents folder.
#include "host/gtk/gtk_print_memory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "kernel/program_info.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

// The folder and the proposed name are the program's, as its start-up gives them.
void startAsDemo() { win16::kernel::setProgramInfo({"demo", "1.0", "DEMO"}); }

TEST(PrintMemory, KeepsTheChoiceAndProposesTheDocumentsName) {
  startAsDemo();
  const support::TempDir dir;
  const std::string state = dir.file("state");  // made when first written
  setenv("XDG_STATE_HOME", state.c_str(), 1);
  EXPECT_EQ(win16::gtk::printStatePath(), state + "/demo/print-settings.ini");

  GtkPrintSettings* chosen = gtk_print_settings_new();
  gtk_print_settings_set_printer(chosen, "Office");
  gtk_print_settings_set_n_copies(chosen, 3);
  gtk_print_settings_set(chosen, GTK_PRINT_SETTINGS_OUTPUT_URI, "file:///tmp/elsewhere/other.pdf");
  GtkPageSetup* setup = gtk_page_setup_new();
  GtkPaperSize* a5 = gtk_paper_size_new(GTK_PAPER_NAME_A5);
  gtk_page_setup_set_paper_size_and_default_margins(setup, a5);
  gtk_paper_size_free(a5);
  gtk_page_setup_set_orientation(setup, GTK_PAGE_ORIENTATION_LANDSCAPE);
  win16::gtk::rememberPrint(chosen, setup);
  g_object_unref(chosen);
  g_object_unref(setup);

  const std::string kept = support::readFile(win16::gtk::printStatePath());
  EXPECT_NE(kept.find("[Print Settings]"), std::string::npos) << kept;
  EXPECT_NE(kept.find("printer=Office"), std::string::npos) << kept;
  EXPECT_NE(kept.find("n-copies=3"), std::string::npos) << kept;
  EXPECT_NE(kept.find("Orientation=landscape"), std::string::npos) << kept;
  EXPECT_EQ(kept.find("elsewhere"), std::string::npos) << kept;

  GtkPrintSettings* next = win16::gtk::rememberedPrintSettings();
  EXPECT_STREQ(gtk_print_settings_get_printer(next), "Office");
  EXPECT_EQ(gtk_print_settings_get_n_copies(next), 3);
  EXPECT_EQ(gtk_print_settings_get(next, GTK_PRINT_SETTINGS_OUTPUT_URI), nullptr);
  EXPECT_STREQ(gtk_print_settings_get(next, GTK_PRINT_SETTINGS_OUTPUT_BASENAME), "DEMO");
  const char* docs = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
  EXPECT_STREQ(gtk_print_settings_get(next, GTK_PRINT_SETTINGS_OUTPUT_DIR), docs ? docs : g_get_home_dir());
  g_object_unref(next);
  GtkPageSetup* nextSetup = win16::gtk::rememberedPageSetup();
  EXPECT_EQ(gtk_page_setup_get_orientation(nextSetup), GTK_PAGE_ORIENTATION_LANDSCAPE);
  EXPECT_NEAR(gtk_page_setup_get_paper_width(nextSetup, GTK_UNIT_MM), 210, 0.5);  // turned
  g_object_unref(nextSetup);

  // A state folder that is not an absolute path is not the XDG one.
  setenv("XDG_STATE_HOME", "relative/state", 1);
  EXPECT_EQ(win16::gtk::printStatePath(), std::string(g_get_home_dir()) + "/.local/state/demo/print-settings.ini");
  unsetenv("XDG_STATE_HOME");
}

// A state file that is no state: a FIFO (opening it would wait for a
// writer, and Print with it) or a file far too large is passed over, and the
// dialog starts with GTK's defaults.
TEST(PrintMemory, AStateFileThatIsNotASmallRegularFileIsPassedOver) {
  startAsDemo();
  const support::TempDir dir;
  const std::string state = dir.file("state");
  setenv("XDG_STATE_HOME", state.c_str(), 1);
  std::filesystem::create_directories(state + "/demo");
  const std::string path = win16::gtk::printStatePath();

  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  win16::gtk::forgetRememberedPrint();
  // In a child, so that a read that waits ends in a failure, not a hang.
  const pid_t child = fork();
  if (child == 0) {
    GtkPrintSettings* s = win16::gtk::rememberedPrintSettings();
    _exit(s && gtk_print_settings_get_printer(s) == nullptr ? 0 : 1);
  }
  int status = 0;
  for (int i = 0; i < 100 && waitpid(child, &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (waitpid(child, &status, WNOHANG) == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    ADD_FAILURE() << "reading the settings waits on the FIFO";
  } else {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  std::filesystem::remove(path);

  {
    std::ofstream big(path);
    big << "[Print Settings]\nprinter=Big\n";
    big << std::string(std::size_t{20} << 20, '#') << '\n';
  }
  win16::gtk::forgetRememberedPrint();
  testing::internal::CaptureStderr();
  GtkPrintSettings* first = win16::gtk::rememberedPrintSettings();
  GtkPrintSettings* second = win16::gtk::rememberedPrintSettings();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(gtk_print_settings_get_printer(first), nullptr);
  g_object_unref(first);
  g_object_unref(second);
  EXPECT_NE(said.find("demo: the print settings " + path + " are ignored: larger than 256 KiB"), std::string::npos)
      << said;
  EXPECT_EQ(said.find("ignored", said.find("ignored") + 1), std::string::npos) << "said once: " << said;
  win16::gtk::forgetRememberedPrint();
  unsetenv("XDG_STATE_HOME");
}

}  // namespace
