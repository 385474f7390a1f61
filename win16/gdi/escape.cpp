// The printer escapes: STARTDOC, NEWFRAME, ENDDOC, ABORTDOC and
// QUERYESCSUPPORT, passed on to the DC's print job.
#include <cstring>
#include <string>

#include "gdi/gdi_trace.h"
#include "gdi/objects.h"

using namespace win16::gdi;

namespace {

const char* escapeName(INT16 e) {
  switch (e) {
    case STARTDOC:
      return "STARTDOC";
    case NEWFRAME:
      return "NEWFRAME";
    case ENDDOC:
      return "ENDDOC";
    case ABORTDOC:
      return "ABORTDOC";
    case QUERYESCSUPPORT:
      return "QUERYESCSUPPORT";
    default:
      return "other";
  }
}

// Gives 0 for an escape or device it does not support, 1 for success and SP_ERROR for a failed or
// mistimed step. A printer DC must already have its job, as it is dereferenced before the escape
// is looked at. docStarted keeps the order: the page and end steps fail until STARTDOC has
// succeeded.
INT16 run(DC& dc, INT16 escape, INT16 inCount, LPCSTR inData) {
  if (dc.type != DCType::Printer) return 0;  // not supported on this device
  win16::gdi::PrintJob& job = *dc.job;
  switch (escape) {
    case QUERYESCSUPPORT: {
      if (!inData || inCount < 2) return 0;
      INT16 asked;
      // Copied bytewise because the caller's pointer need not be aligned for an INT16.
      std::memcpy(&asked, inData, sizeof asked);
      return (asked == STARTDOC || asked == NEWFRAME || asked == ENDDOC || asked == ABORTDOC ||
              asked == QUERYESCSUPPORT)
                 ? 1
                 : 0;
    }
    case STARTDOC: {
      if (dc.docStarted) return SP_ERROR;
      std::string name;
      // The name stops at the first NUL or at inCount, whichever comes first: "ab", NUL, "cd" with
      // a count of 5 gives "ab".
      if (inData && inCount > 0) name.assign(inData, strnlen(inData, static_cast<std::size_t>(inCount)));
      if (!job.startDoc(name)) return SP_ERROR;
      // Set only once the job has accepted, so a refused start can be tried again.
      dc.docStarted = true;
      return 1;
    }
    case NEWFRAME:
      if (!dc.docStarted) return SP_ERROR;
      return job.endPage() ? 1 : SP_ERROR;
    case ENDDOC:
      if (!dc.docStarted) return SP_ERROR;
      // Cleared before the job is asked, so the document counts as over even when endDoc fails,
      // and a new STARTDOC is accepted.
      dc.docStarted = false;
      return job.endDoc() ? 1 : SP_ERROR;
    case ABORTDOC:
      if (!dc.docStarted) return SP_ERROR;
      dc.docStarted = false;
      job.abortDoc();
      return 1;
    default:
      return 0;
  }
}

}  // namespace

INT16 Escape(HDC hdc, INT16 escape, INT16 inCount, LPCSTR inData, void* outData) {
  (void)outData;  // none of the supported escapes gives output
  DC* dc = dcOf(hdc);
  if (!dc) return SP_ERROR;
  INT16 result = run(*dc, escape, inCount, inData);
  if (win16::trace::enabled()) {
    auto r = win16::trace::Record("Escape");
    r.num("hdc", hdc.h).str("escape", escapeName(escape)).num("number", escape).num("result", result);
    // Calls on DCs that are not printers are traced too, and those may have no job.
    if (dc->job) r.str("job", dc->job->describe());
    r.emit();
  }
  return result;
}
