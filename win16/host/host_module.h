// The GTK host lives in a shared module of its own, which the runtime loads
// only when it opens a display: a headless run never loads GTK. This header
// is all that the module and the executable share: the module's two entry
// points, found by name; the table of the layer's services that the module
// may call, which the executable hands to the entry point; and, through the
// few headers it includes, USER's driver (which the module implements) and
// the types those services take. The module calls nothing of the layer by
// name, so the executable exports nothing for it; the interface id below is
// made from this header and the headers it includes, and nothing else.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/print_job.h"
#include "user/accessible.h"
#include "user/driver.h"
#include "user/input.h"
#include "win16/keys.h"
#include "win16/types.h"

namespace win16::host {

// Goes up whenever an entry of the table changes; the module refuses a
// table of another version or size.
inline constexpr std::uint32_t kModuleServicesVersion = 1;

// One number of a trace record.
struct TraceNumber {
  const char* key;
  std::int64_t value;
};

// The layer's services that the GTK host calls, one entry for each call,
// grouped by the part that answers it. Each entry behaves as the call of the
// layer it stands for (named beside it).
struct ModuleServices {
  std::uint32_t version = kModuleServicesVersion;
  std::uint32_t size = sizeof(ModuleServices);

  // USER's input from a host (user/input.h).
  struct Input {
    void (*mouseMove)(HWND top, int x, int y);
    void (*mouseButton)(HWND top, int x, int y, input::Button button, bool down);
    void (*key)(HWND top, UINT vk, bool down);
    void (*character)(HWND top, unsigned char ch);
    void (*resized)(HWND top, int clientW, int clientH);
    void (*moved)(HWND top, int x, int y);
    void (*minimized)(HWND top, bool minimized);
    void (*closeRequested)(HWND top);
    void (*focusChanged)(HWND top, bool focused);
    void (*scaleChanged)(HWND top);
    cairo_surface_t* (*surfaceOf)(HWND top);
  } input{};

  // The windows as a reader sees them (user/inspect.h).
  struct Inspect {
    bool (*isWindow)(HWND hwnd);
    bool (*isChild)(HWND hwnd);
    HWND (*topLevelOf)(HWND hwnd);
    HWND (*focus)();
    HWND (*activeWindow)();
    cairo_surface_t* (*dragIcon)(HWND top);
  } inspect{};

  // The accessible model (user/accessible.h).
  struct Accessible {
    void (*setActive)(bool on);
    std::optional<a11y::Node> (*describe)(HWND hwnd);
    std::vector<HWND> (*childrenOf)(HWND hwnd);
    HWND (*parentOf)(HWND hwnd);
    std::vector<RECT> (*characterCells)(HWND hwnd);
    std::vector<a11y::Link> (*linksOf)(HWND top);
    std::optional<a11y::Table> (*tableOf)(HWND hwnd);
    std::vector<HWND> (*tablesOf)(HWND top);
    RECT (*cellRect)(const a11y::Table& table, int row, int column);
    a11y::TableCell (*moveIn)(const a11y::Table& table, a11y::TableCell from, a11y::TableMove move);
    bool (*doAction)(HWND hwnd);
    bool (*grabFocus)(HWND hwnd);
    bool (*setTextContents)(HWND hwnd, const std::string& utf8);
    bool (*insertText)(HWND hwnd, int position, const std::string& utf8);
    bool (*deleteText)(HWND hwnd, int start, int end);
    bool (*setSelection)(HWND hwnd, int start, int end);
    int (*listen)(a11y::Listener listener);
    void (*unlisten)(int id);
  } a11y{};

  // Print jobs of cairo (gdi/print_job.h): a gdi::CairoPrintJob, and
  // gdi::writeWholeFile.
  struct Printing {
    std::unique_ptr<gdi::PrintJob> (*makeJob)(const gdi::PageGeometry& page, gdi::DocFormat format,
                                              gdi::PrinterNames names, gdi::Delivery deliver, gdi::JobOptions options);
    bool (*writeWholeFile)(const std::string& path, const std::string& bytes, std::string& reason);
  } print{};

  // Who the program is (kernel::programInfo()): its name and the name its
  // documents are proposed under.
  struct Program {
    const std::string& (*name)();
    const std::string& (*documentName)();
  } program{};

  // Files as the layer reads and writes them: kernel::readRegularFile, and
  // kernel::writeFileAtomically (replacing a regular file; false when the
  // file could not be written).
  struct Files {
    bool (*readRegular)(const std::string& path, std::size_t limit, std::string* bytes, std::string* why);
    bool (*writeAtomically)(const std::string& path, std::string_view bytes);
  } files{};

  // Texts: kernel::shownText (at its usual limit), cp::fromUtf8 (to code
  // page 1251), and the layer's words for the menu of a window's links (UTF-8).
  struct Texts {
    std::string (*shown)(std::string_view text);
    std::string (*fromUtf8)(std::string_view utf8);
    const char* openLink;
    const char* writeMail;
  } texts{};

  // The trace (trace/trace.h): whether it is on, and one record of numbers
  // ({"call":CALL, KEY:VALUE...}).
  struct Trace {
    bool (*enabled)();
    void (*record)(const char* call, std::initializer_list<TraceNumber> numbers);
  } trace{};
};

// The module's entry point, by this name: takes the table (kept for the
// life of the process), opens the display (taking GTK's own options off the
// command line) and puts the host in *out, or leaves *out empty when no
// display can be opened or the table is not of this version.
inline constexpr const char* kDisplayModuleEntry = "win16_gtk_open_display";
using OpenDisplay = void (*)(const ModuleServices* services, int* argc, char*** argv,
                             std::unique_ptr<user::Driver>* out);

// The interface the module was built against: the version, the build's
// flavour and a digest of this header and the headers it includes. The
// executable calls the entry point only when the module's answer is its
// own: a module of another build may lay out the table or the driver
// otherwise.
inline constexpr const char* kDisplayModuleInterfaceEntry = "win16_gtk_module_interface";
using ModuleInterface = const char* (*)();
#ifdef WIN16_HOST_INTERFACE
inline constexpr const char* kHostInterface = WIN16_HOST_INTERFACE;
#endif

}  // namespace win16::host
