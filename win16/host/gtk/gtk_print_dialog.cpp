#include <gtk/gtkunixprint.h>

#include "host/gtk/gtk_parts.h"
#include "host/gtk/gtk_print_memory.h"
#include "host/gtk/gtk_printer_job.h"

namespace win16::gtk {
namespace {

// The accessible object of a notebook page asks for its tab's label by the
// page, and a screen reader asks for the names of the pages while they are
// taken out, one by one, as the dialog goes: the toolkit then finds no such
// page and says so on stderr. With its tabs hidden, a page has no label to
// look for.
void hideTabsBeforeDestroy(GtkWidget* dialog) {
  GtkBuilder* builder = gtk_builder_new();
  GObject* notebook = gtk_buildable_get_internal_child(GTK_BUILDABLE(dialog), builder, "notebook");
  if (GTK_IS_NOTEBOOK(notebook)) gtk_notebook_set_show_tabs(GTK_NOTEBOOK(notebook), FALSE);
  g_object_unref(builder);
}

}  // namespace

std::unique_ptr<gdi::PrintJob> runPrintDialog(GtkWindow* parent) {
  GtkWidget* dialog = gtk_print_unix_dialog_new(nullptr, parent);
  auto* pd = GTK_PRINT_UNIX_DIALOG(dialog);
  // The job makes its own PDF or PostScript, which is also what "Print to
  // File" offers; it makes the copies of a file itself and scales the page.
  gtk_print_unix_dialog_set_manual_capabilities(
      pd, static_cast<GtkPrintCapabilities>(GTK_PRINT_CAPABILITY_GENERATE_PDF | GTK_PRINT_CAPABILITY_GENERATE_PS |
                                            GTK_PRINT_CAPABILITY_COPIES | GTK_PRINT_CAPABILITY_SCALE));
  // Paper size and orientation on the dialog's own Page Setup tab.
  gtk_print_unix_dialog_set_embed_page_setup(pd, TRUE);
  // The printer, settings and page of the last print, in this run or before.
  // The page goes first: the settings choose their printer, and choosing a
  // printer fills the Paper size and Orientation boxes from the page the
  // dialog has by then (that printer's default page while it has none); a
  // page given later is what prints but not what the boxes show.
  GtkPrintSettings* remembered = rememberedPrintSettings();
  GtkPageSetup* rememberedSetup = rememberedPageSetup();
  gtk_print_unix_dialog_set_page_setup(pd, rememberedSetup);
  gtk_print_unix_dialog_set_settings(pd, remembered);
  g_object_unref(remembered);
  g_object_unref(rememberedSetup);
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  std::unique_ptr<gdi::PrintJob> job;
  if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK) {
    GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(pd);
    GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(pd);
    GtkPageSetup* setup = gtk_print_unix_dialog_get_page_setup(pd);
    if (settings && printer) gtk_print_settings_set_printer(settings, gtk_printer_get_name(printer));
    job = makeGtkPrinterJob(printer, settings, setup);
    if (job) rememberPrint(settings, setup);
    if (settings) g_object_unref(settings);
  }
  hideTabsBeforeDestroy(dialog);
  gtk_widget_destroy(dialog);
  return job;
}

}  // namespace win16::gtk
