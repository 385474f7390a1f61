/*
 * Keeps one program-wide watcher pointer, not owned; setting another replaces it.
 */
#include "gdi/output_watch.h"

namespace win16::gdi {
namespace {

OutputWatch* watcher = nullptr;

}  // namespace

OutputWatch* outputWatch() { return watcher; }
void setOutputWatch(OutputWatch* watch) { watcher = watch; }

}  // namespace win16::gdi
