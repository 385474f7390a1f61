/*
 * Answers PrintDlg in one pass: a print job is chosen, its printer is described in two global
 * blocks, and the job is moved into a printer DC if the caller asked for one. The setters fill
 * function-local statics that choosePrinter reads on each call. The outcome stays in lastError
 * until the next PrintDlg or resetState.
 */
#include "commdlg/print_dlg.h"

#include <utility>

#include "commdlg/device_blocks.h"
#include "gdi/print_job.h"
#include "gdi/surface_dc.h"
#include "trace/trace.h"
#include "user/driver.h"
#include "win16/commdlg.h"
#include "win16/kernel.h"
#include "win16/user.h"

namespace {

DWORD lastError = 0;
win16::commdlg::PrintJobSource& jobSource() {
  static win16::commdlg::PrintJobSource source;
  return source;
}

std::string& printTo() {
  static std::string path;
  return path;
}

win16::commdlg::PrintToFailure& printToFailure() {
  static win16::commdlg::PrintToFailure handler;
  return handler;
}

// The record's size as a 16-bit program knows it, or as this layer has it.
constexpr DWORD kWin16PrintDlgSize = 52;

// Tries the sources in order: an installed job source wins over the --print-to path, and the
// host's dialog comes last. A null job means there is nothing to print on.
std::unique_ptr<win16::gdi::PrintJob> choosePrinter(HWND owner) {
  win16::gdi::setPrintFailureReport(win16::commdlg::reportPrintFailure);
  if (jobSource()) return jobSource()(owner);
  const std::string& path = printTo();
  // The callback holds its own copy of the path, so a later setPrintToFile does not change what it
  // reports; the handler is looked up only when the failure happens.
  if (!path.empty())
    return win16::gdi::makePdfFileJob(path, win16::gdi::a4Page300(), [path](const std::string& reason) {
      if (printToFailure()) printToFailure()(path, reason);
    });
  // The dialog is modal over its owner: the owner takes no input meanwhile.
  const bool ownerWasDisabled = owner && IsWindow(owner) ? EnableWindow(owner, FALSE) : TRUE;
  auto job = win16::user::driver().printDialog(owner);
  // The owner is checked again because it may have been destroyed while the dialog ran, and one
  // that was already disabled stays so.
  if (owner && IsWindow(owner) && !ownerWasDisabled) EnableWindow(owner, TRUE);
  return job;
}

void freeBlock(HGLOBAL& h) {
  if (h) GlobalFree(h);
  h = HGLOBAL();
}

}  // namespace

namespace win16::commdlg {
void setPrintJobSource(PrintJobSource source) { jobSource() = std::move(source); }
void setPrintToFile(std::string path) { printTo() = std::move(path); }
const std::string& printToFile() { return printTo(); }
void setPrintToFailureHandler(PrintToFailure handler) { printToFailure() = std::move(handler); }
void resetState() {
  jobSource() = {};
  lastError = 0;
  printTo().clear();
  printToFailure() = {};
}
}  // namespace win16::commdlg

BOOL PrintDlg(PRINTDLG* pd) {
  lastError = 0;
  if (!pd) {
    lastError = CDERR_INITIALIZATION;
    return FALSE;
  }
  // Both record sizes are accepted; another size fails before any dialog appears.
  if (pd->lStructSize != sizeof(PRINTDLG) && pd->lStructSize != kWin16PrintDlgSize) {
    lastError = CDERR_STRUCTSIZE;
    return FALSE;
  }
  auto job = choosePrinter(pd->hwndOwner);
  if (win16::trace::enabled()) {
    win16::trace::Record("PrintDlg")
        .num("owner", WORD(pd->hwndOwner))
        .boolean("ok", job != nullptr)
        .str("printer", job ? job->describe() : std::string())
        .emit();
  }
  if (!job) return FALSE;  // Cancel: no handles, no error

  // The blocks are made while the job is still here, since createPrinterDC takes it over.
  HGLOBAL devMode = win16::commdlg::makeDevMode(*job);
  HGLOBAL devNames = win16::commdlg::makeDevNames(*job);
  if (!devMode || !devNames) {
    // One of the two may have been allocated; freeBlock skips a null handle.
    freeBlock(devMode);
    freeBlock(devNames);
    lastError = CDERR_MEMALLOCFAILURE;
    return FALSE;
  }
  HDC dc;
  if (pd->Flags & (PD_RETURNDC | PD_RETURNIC)) {
    dc = win16::gdi::createPrinterDC(std::move(job));
    if (!dc) {
      freeBlock(devMode);
      freeBlock(devNames);
      lastError = PDERR_CREATEICFAILURE;
      return FALSE;
    }
  }
  // Blocks that the caller handed in are replaced by the ones of the chosen printer.
  freeBlock(pd->hDevMode);
  freeBlock(pd->hDevNames);
  // The caller's record changes only from here on, after the last step that can fail, so a failed
  // call leaves its old blocks valid.
  pd->hDevMode = devMode;
  pd->hDevNames = devNames;
  pd->hDC = dc;
  pd->nCopies = 1;
  return TRUE;
}

DWORD CommDlgExtendedError() { return lastError; }
