#include <gtk/gtkunixprint.h>

#include "host/gtk/gtk_parts.h"
#include "host/gtk/gtk_printer_job.h"

namespace win16::gtk {

std::unique_ptr<host::PrintJob> runPrintDialog(GtkWindow* parent) {
  GtkWidget* dialog = gtk_print_unix_dialog_new(nullptr, parent);
  auto* pd = GTK_PRINT_UNIX_DIALOG(dialog);
  // The job makes its own PDF or PostScript, which is also what "Print to File" offers.
  gtk_print_unix_dialog_set_manual_capabilities(
      pd, static_cast<GtkPrintCapabilities>(GTK_PRINT_CAPABILITY_GENERATE_PDF | GTK_PRINT_CAPABILITY_GENERATE_PS));
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  std::unique_ptr<host::PrintJob> job;
  if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK) {
    GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(pd);
    GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(pd);
    GtkPageSetup* setup = gtk_print_unix_dialog_get_page_setup(pd);
    job = commdlg::makeGtkPrinterJob(printer, settings, setup);
    if (settings) g_object_unref(settings);
  }
  gtk_widget_destroy(dialog);
  return job;
}

}  // namespace win16::gtk
