// The layer's services as the GTK host calls them: the table that the
// module's entry point was handed (host/host_module.h). The host calls the
// layer through services() alone, never by name.
#pragma once

#include "host/host_module.h"

namespace win16::gtk {

// The table in use; ends the process with a message if none was handed over.
const host::ModuleServices& services();
// Takes the table to call from now on (the entry point's, or a test's); false,
// keeping none, for a table of another version or size.
bool useServices(const host::ModuleServices* offered);

}  // namespace win16::gtk
