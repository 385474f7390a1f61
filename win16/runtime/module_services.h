// The table of the layer's services that the display module may call
// (host/host_module.h), filled from the layer's own calls.
#pragma once

#include "host/host_module.h"

namespace win16::runtime {

// The one table, made on first use and kept for the life of the process.
const host::ModuleServices& moduleServices();

}  // namespace win16::runtime
