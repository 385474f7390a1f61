/*
 * Holds one Options object, created on first use and shared by reference.
 */
#include "runtime/options.h"

namespace win16::runtime {

Options& options() {
  static Options o;
  return o;
}

}  // namespace win16::runtime
