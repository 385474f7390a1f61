/*
 * Turns a printer, its settings and a page setup into a print job. Geometry, options and names are
 * read once, when the job is made; the finished document comes later, through a callback. For a
 * virtual printer with an output URI the callback writes straight to that path. Otherwise it goes
 * through a temporary file and a GTK print job, and blocks until the send is reported.
 */
#include "host/gtk/gtk_printer_job.h"

#include <glib/gstdio.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "gdi/print_job.h"
#include "host/gtk/gtk_services.h"

namespace win16::gtk {
namespace {

// Takes a reference of its own, so the caller can drop its own at once, as runPrintDialog does
// with the settings.
template <class T>
std::shared_ptr<T> keep(T* object) {
  return std::shared_ptr<T>(static_cast<T*>(g_object_ref(object)), [](T* o) { g_object_unref(o); });
}

struct SendState {
  bool done = false;
  std::string error;
};

void onSent(GtkPrintJob*, gpointer data, const GError* error) {
  auto* state = static_cast<SendState*>(data);
  if (error) state->error = error->message;
  state->done = true;
}

// Writes the document to a temporary file and hands it to the printer;
// waits until the print system has taken it or refused it.
bool sendToPrinter(GtkPrinter* printer, GtkPrintSettings* settings, GtkPageSetup* setup, const std::string& doc,
                   const std::string& title, gdi::DocFormat format, std::string& reason) {
  GError* error = nullptr;
  char* path = nullptr;
  const int fd = g_file_open_tmp(format == gdi::DocFormat::Pdf ? "print-XXXXXX.pdf" : "print-XXXXXX.ps", &path, &error);
  if (fd < 0) {
    reason = error ? error->message : "no temporary file";
    if (error) g_error_free(error);
    return false;
  }
  // The call above is needed only to reserve a unique name; the document is written by path.
  close(fd);
  // From here each return deletes the file and then frees its name; on the last one that comes
  // after the send has ended.
  std::unique_ptr<char, void (*)(char*)> tmp(path, [](char* p) {
    g_unlink(p);
    g_free(p);
  });
  if (!services().print.writeWholeFile(tmp.get(), doc, reason)) return false;

  GtkPrintJob* job = gtk_print_job_new(title.empty() ? "document" : title.c_str(), printer, settings, setup);
  bool ok = gtk_print_job_set_source_file(job, tmp.get(), &error);
  if (!ok) {
    reason = error ? error->message : "the printer does not take the document";
    if (error) g_error_free(error);
  } else {
    SendState state;
    // This only starts the send. The loop below runs the default main context, other due events
    // included, until onSent sets done. It must not be left sooner, since onSent writes to state
    // on this stack frame.
    gtk_print_job_send(job, onSent, &state, nullptr);
    while (!state.done) g_main_context_iteration(nullptr, TRUE);
    ok = state.error.empty();
    if (!ok) reason = state.error;
  }
  g_object_unref(job);
  return ok;
}

}  // namespace

std::unique_ptr<gdi::PrintJob> makeGtkPrinterJob(GtkPrinter* printer, GtkPrintSettings* settings, GtkPageSetup* setup) {
  // runPrintDialog passes this null on, so its caller sees the same as for Cancel, and nothing is
  // remembered.
  if (!printer || !settings || !setup) return nullptr;
  gdi::PageGeometry page;
  // GTK has the orientation already applied in these sizes: A4 landscape is about 842 by 595
  // points.
  page.paperWidthPt = gtk_page_setup_get_paper_width(setup, GTK_UNIT_POINTS);
  page.paperHeightPt = gtk_page_setup_get_paper_height(setup, GTK_UNIT_POINTS);
  page.marginLeftPt = gtk_page_setup_get_left_margin(setup, GTK_UNIT_POINTS);
  page.marginTopPt = gtk_page_setup_get_top_margin(setup, GTK_UNIT_POINTS);
  page.printableWidthPt = gtk_page_setup_get_page_width(setup, GTK_UNIT_POINTS);
  page.printableHeightPt = gtk_page_setup_get_page_height(setup, GTK_UNIT_POINTS);
  const int dpi = gtk_print_settings_get_resolution(settings);
  page.dpi = dpi > 0 ? dpi : 300;
  const GtkPageOrientation orientation = gtk_page_setup_get_orientation(setup);
  page.landscape =
      orientation == GTK_PAGE_ORIENTATION_LANDSCAPE || orientation == GTK_PAGE_ORIENTATION_REVERSE_LANDSCAPE;
  gdi::JobOptions options;
  options.copies = gtk_print_settings_get_n_copies(settings);
  options.scalePercent = gtk_print_settings_get_scale(settings);

  gdi::PrinterNames names;
  names.device = gtk_printer_get_name(printer);
  names.isDefault = gtk_printer_is_default(printer);

  const char* uri = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI);
  if (gtk_printer_is_virtual(printer) && uri) {
    // Print to File: PDF or PostScript, as chosen in the dialog.
    const char* fmt = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT);
    // Case does not matter, so "PS" gives PostScript; a missing or different format gives PDF.
    const gdi::DocFormat format =
        fmt && g_ascii_strcasecmp(fmt, "ps") == 0 ? gdi::DocFormat::PostScript : gdi::DocFormat::Pdf;
    char* file = g_filename_from_uri(uri, nullptr, nullptr);
    // A URI that names no local file, such as an http one, ends here without a job.
    if (!file) return nullptr;
    std::string path = file;
    g_free(file);
    names.driver = format == gdi::DocFormat::Pdf ? "PDF" : "PS";
    names.output = path;
    // No GTK print job runs on this path to repeat the pages.
    options.copiesInDocument = true;
    return services().print.makeJob(
        page, format, std::move(names),
        [path](const std::string& doc, const std::string&, std::string& reason) {
          return services().print.writeWholeFile(path, doc, reason);
        },
        options);
  }

  const gdi::DocFormat format = gtk_printer_accepts_pdf(printer) ? gdi::DocFormat::Pdf : gdi::DocFormat::PostScript;
  names.driver = format == gdi::DocFormat::Pdf ? "PDF" : "PS";
  names.output = names.device;
  // The callback holds these references, so the three objects last as long as it does.
  auto p = keep(printer);
  auto s = keep(settings);
  auto g = keep(setup);
  return services().print.makeJob(
      page, format, std::move(names),
      [p, s, g, format](const std::string& doc, const std::string& title, std::string& reason) {
        return sendToPrinter(p.get(), s.get(), g.get(), doc, title, format, reason);
      },
      options);
}

}  // namespace win16::gtk
