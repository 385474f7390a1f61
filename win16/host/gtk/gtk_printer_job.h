// A print job for a printer chosen in the GTK print dialog: a real printer
// (the document goes to it through a GTK print job at ENDDOC) or the
// "Print to File" printer (the document is written to the chosen file).
#pragma once

// The layer's headers come first: GLib defines TRUE and FALSE as macros.
#include <gtk/gtkunixprint.h>

#include <memory>

#include "gdi/device.h"

namespace win16::gtk {

std::unique_ptr<gdi::PrintJob> makeGtkPrinterJob(GtkPrinter* printer, GtkPrintSettings* settings, GtkPageSetup* setup);

}  // namespace win16::gtk
