#include "kernel/state_reset.h"

#include "kernel/counts.h"
#include "kernel/program_info.h"
#include "kernel/resources.h"

namespace win16::kernel {

// The code-page converters and the converted layer texts stay: they hold
// nothing a caller changed.
void resetState() {
  resetLocalHeap();
  resetGlobalMemory();
  res::forgetAddedResources();
  setProgramInfo({});
}

}  // namespace win16::kernel
