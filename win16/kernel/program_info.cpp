/*
 * Keeps the single process-wide ProgramInfo, which setProgramInfo replaces whole and programInfo
 * returns by reference.
 */
#include "kernel/program_info.h"

#include <utility>

namespace win16::kernel {
namespace {

ProgramInfo& info() {
  static ProgramInfo i;
  return i;
}

}  // namespace

void setProgramInfo(ProgramInfo i) { info() = std::move(i); }
const ProgramInfo& programInfo() { return info(); }

}  // namespace win16::kernel
