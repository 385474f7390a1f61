#include "host/gtk/gtk_print_memory.h"

#include <glib/gstdio.h>

#include <cstdio>
#include <string_view>

#include "host/gtk/gtk_services.h"

namespace win16::gtk {
namespace {

// The settings of a printer take a few kilobytes; a state file far larger
// than that is no state of ours.
constexpr std::size_t kStateLimit = std::size_t{256} * 1024;

struct Memory {
  GtkPrintSettings* settings = nullptr;
  GtkPageSetup* setup = nullptr;
  bool loaded = false;
};

Memory& memory() {
  static Memory m;
  return m;
}

// What a run keeps: the file's name and folder are proposed anew each time.
void forgetOutputFile(GtkPrintSettings* settings) {
  gtk_print_settings_unset(settings, GTK_PRINT_SETTINGS_OUTPUT_URI);
  gtk_print_settings_unset(settings, GTK_PRINT_SETTINGS_OUTPUT_DIR);
  gtk_print_settings_unset(settings, GTK_PRINT_SETTINGS_OUTPUT_BASENAME);
}

// The state file's text: only a regular file, opened without waiting (a
// FIFO there would stop Print for good), and no more than the limit. A file
// that is too large is said once on stderr and left alone.
bool readState(std::string* text) {
  const std::string path = printStatePath();
  std::string why;
  if (services().files.readRegular(path, kStateLimit, text, &why)) return true;
  if (why.rfind("larger than", 0) == 0)
    std::fprintf(stderr, "%s: the print settings %s are ignored: %s\n", services().program.name().c_str(),
                 services().texts.shown(path).c_str(), why.c_str());
  return false;
}

void load(Memory& m) {
  m.loaded = true;
  std::string text;
  if (!readState(&text)) return;
  GKeyFile* file = g_key_file_new();
  if (g_key_file_load_from_data(file, text.data(), text.size(), G_KEY_FILE_NONE, nullptr)) {
    m.settings = gtk_print_settings_new_from_key_file(file, nullptr, nullptr);
    m.setup = gtk_page_setup_new_from_key_file(file, nullptr, nullptr);
  }
  g_key_file_free(file);
}

}  // namespace

std::string printStatePath() {
  // The state folder of the XDG base directories: $XDG_STATE_HOME when it
  // is an absolute path, else ~/.local/state.
  const char* state = g_getenv("XDG_STATE_HOME");
  std::string base;
  if (state && g_path_is_absolute(state))
    base = state;
  else
    base = std::string(g_get_home_dir()) + "/.local/state";
  return base + "/" + services().program.name() + "/print-settings.ini";
}

void forgetRememberedPrint() {
  Memory& m = memory();
  if (m.settings) g_object_unref(m.settings);
  if (m.setup) g_object_unref(m.setup);
  m = Memory{};
}

GtkPrintSettings* rememberedPrintSettings() {
  Memory& m = memory();
  if (!m.loaded) load(m);
  GtkPrintSettings* s = m.settings ? gtk_print_settings_copy(m.settings) : gtk_print_settings_new();
  forgetOutputFile(s);
  // Print to File: the document's name in the documents folder (the home
  // folder where the desktop names none, not wherever the program started).
  const char* docs = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
  gtk_print_settings_set(s, GTK_PRINT_SETTINGS_OUTPUT_DIR, docs ? docs : g_get_home_dir());
  gtk_print_settings_set(s, GTK_PRINT_SETTINGS_OUTPUT_BASENAME, services().program.documentName().c_str());
  return s;
}

GtkPageSetup* rememberedPageSetup() {
  Memory& m = memory();
  if (!m.loaded) load(m);
  return m.setup ? gtk_page_setup_copy(m.setup) : gtk_page_setup_new();
}

void rememberPrint(GtkPrintSettings* settings, GtkPageSetup* setup) {
  if (!settings || !setup) return;
  Memory& m = memory();
  m.loaded = true;
  if (m.settings) g_object_unref(m.settings);
  if (m.setup) g_object_unref(m.setup);
  m.settings = gtk_print_settings_copy(settings);
  m.setup = gtk_page_setup_copy(setup);
  forgetOutputFile(m.settings);

  GKeyFile* file = g_key_file_new();
  gtk_print_settings_to_key_file(m.settings, file, nullptr);
  gtk_page_setup_to_key_file(m.setup, file, nullptr);
  gsize length = 0;
  gchar* data = g_key_file_to_data(file, &length, nullptr);
  g_key_file_free(file);
  const std::string path = printStatePath();
  gchar* folder = g_path_get_dirname(path.c_str());
  if (data && g_mkdir_with_parents(folder, 0700) == 0) {
    services().files.writeAtomically(path, std::string_view(data, length));
  }
  g_free(folder);
  g_free(data);
}

}  // namespace win16::gtk
