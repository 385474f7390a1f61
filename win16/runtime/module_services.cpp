/*
 * Gathers functions of the input, inspection, accessibility, print, file, text and trace code into
 * one table, through which a host module calls them without naming them itself. Where a function
 * already has the shape wanted, the table holds it directly. Elsewhere a small lambda adapts it,
 * hiding a concrete type, dropping a detail or turning a list into a trace record. The lambdas
 * capture nothing, so the table carries no state of its own.
 */
#include "runtime/module_services.h"

#include "gdi/print_job.h"
#include "kernel/codepage.h"
#include "kernel/file_read.h"
#include "kernel/file_write.h"
#include "kernel/layer_texts.h"
#include "kernel/program_info.h"
#include "kernel/shown_text.h"
#include "trace/trace.h"
#include "user/accessible.h"
#include "user/input.h"
#include "user/inspect.h"

namespace win16::runtime {
namespace {

// Every entry is named, so that none can take another's place; g++ says so
// when one is left out (-Wmissing-field-initializers).
host::ModuleServices makeTable() {
  // Designated initializers must follow the order in which the host structs declare their fields,
  // so a new entry goes at the matching place. The two layerText calls run here, once, while the
  // other text entries do their work at each call.
  return {
      .input = {.mouseMove = input::mouseMove,
                .mouseButton = input::mouseButton,
                .key = input::key,
                .character = input::character,
                .resized = input::resized,
                .moved = input::moved,
                .minimized = input::minimized,
                .closeRequested = input::closeRequested,
                .focusChanged = input::focusChanged,
                .scaleChanged = input::scaleChanged,
                .surfaceOf = input::surfaceOf},
      .inspect = {.isWindow = inspect::isWindow,
                  .isChild = inspect::isChild,
                  .topLevelOf = inspect::topLevelOf,
                  .focus = inspect::focus,
                  .activeWindow = inspect::activeWindow,
                  .dragIcon = inspect::dragIcon},
      .a11y = {.setActive = a11y::setActive,
               .describe = a11y::describe,
               .childrenOf = a11y::childrenOf,
               .parentOf = a11y::parentOf,
               .characterCells = a11y::characterCells,
               .linksOf = a11y::linksOf,
               .tableOf = a11y::tableOf,
               .tablesOf = a11y::tablesOf,
               .cellRect = a11y::cellRect,
               .moveIn = a11y::moveIn,
               .doAction = a11y::doAction,
               .grabFocus = a11y::grabFocus,
               .setTextContents = a11y::setTextContents,
               .insertText = a11y::insertText,
               .deleteText = a11y::deleteText,
               .setSelection = a11y::setSelection,
               .listen = a11y::listen,
               .unlisten = a11y::unlisten},
      .print = {.makeJob = [](const gdi::PageGeometry& page, gdi::DocFormat format, gdi::PrinterNames names,
                              gdi::Delivery deliver, gdi::JobOptions options) -> std::unique_ptr<gdi::PrintJob> {
                  // The declared return type turns the Cairo job into its gdi::PrintJob base, and
                  // the unique_ptr hands ownership to the caller.
                  return std::make_unique<gdi::CairoPrintJob>(page, format, std::move(names), std::move(deliver),
                                                              options);
                },
                .writeWholeFile = gdi::writeWholeFile},
      .program = {.name = []() -> const std::string& { return kernel::programInfo().name; },
                  .documentName = []() -> const std::string& { return kernel::programInfo().documentName; }},
      .files = {.readRegular = kernel::readRegularFile,
                .writeAtomically =
                    [](const std::string& path, std::string_view bytes) {
                      // The reason for a failed write stays in this local; the caller gets only
                      // the returned result.
                      kernel::WriteError error;
                      return kernel::writeFileAtomically(path, bytes, &error);
                    }},
      .texts = {.shown = [](std::string_view text) { return kernel::shownText(text); },
                .fromUtf8 = [](std::string_view utf8) { return cp::fromUtf8(utf8); },
                .openLink = kernel::layerText(kernel::LayerText::OpenLink),
                .writeMail = kernel::layerText(kernel::LayerText::WriteMail)},
      .trace = {.enabled = trace::enabled,
                .record =
                    [](const char* call, std::initializer_list<host::TraceNumber> numbers) {
                      // A call "LineTo" with the one number x = 10 becomes
                      // {"call":"LineTo","x":10}.
                      trace::Record r(call);
                      // Numbers keep the order of the list, and a repeated key is written twice.
                      for (const host::TraceNumber& n : numbers) r.num(n.key, n.value);
                      // The closing brace is added here, so emit comes last and once; without it
                      // nothing is written.
                      r.emit();
                    }},
  };
}

}  // namespace

const host::ModuleServices& moduleServices() {
  // Initialization of a local static is thread-safe, so callers racing on the first call still
  // share one table.
  static const host::ModuleServices table = makeTable();
  return table;
}

}  // namespace win16::runtime
