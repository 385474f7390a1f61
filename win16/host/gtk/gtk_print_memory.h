// The printer and print settings that the print dialog starts with: those of
// the last print in this process, else those the last run kept in
// $XDG_STATE_HOME/NAME/print-settings.ini (~/.local/state by default; NAME
// is the program's), in GtkPrintSettings' and GtkPageSetup's own key-file
// form. Print to File always proposes the program's document name (.pdf) in
// the documents folder.
#pragma once

// The layer's headers come first: GLib defines TRUE and FALSE as macros.
#include <gtk/gtk.h>

#include <string>

namespace win16::gtk {

// The settings and page setup for the next dialog (new references).
GtkPrintSettings* rememberedPrintSettings();
GtkPageSetup* rememberedPageSetup();

// Keeps what the user chose for the next print, in the process and in the
// state file (written whole or not at all; a failure only costs the memory).
void rememberPrint(GtkPrintSettings* settings, GtkPageSetup* setup);

// Where the state file is.
std::string printStatePath();

// Forgets what this process remembered: the next dialog reads the state
// file again (for tests).
void forgetRememberedPrint();

}  // namespace win16::gtk
