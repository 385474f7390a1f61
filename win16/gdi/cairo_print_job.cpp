/*
 * Draws a document on a cairo PDF or PostScript surface, gathers the bytes in memory and delivers
 * them whole at the end. The constructor settles resolution, copies and scale and creates the
 * surface, which writes through append into document_. The order of calls is startDoc once,
 * endPage after each page, then endDoc or abortDoc. done_ makes either of these final, and the
 * destructor aborts a job that is still open.
 */
#include <cairo-pdf.h>
#include <cairo-ps.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "gdi/print_job.h"
#include "kernel/codepage.h"
#include "kernel/file_write.h"

namespace win16::gdi {
namespace {

PrintFailureReport failureReport = nullptr;

}  // namespace

// One report serves all jobs. It is read when a document ends, not when its job is created; null
// turns it off.
void setPrintFailureReport(PrintFailureReport report) { failureReport = report; }

PageGeometry a4Page300() {
  PageGeometry g;
  g.paperWidthPt = 210.0 / 25.4 * 72.0;
  g.paperHeightPt = 297.0 / 25.4 * 72.0;
  g.printableWidthPt = g.paperWidthPt;
  g.printableHeightPt = g.paperHeightPt;
  g.dpi = 300;
  return g;
}

CairoPrintJob::CairoPrintJob(const PageGeometry& page, DocFormat format, PrinterNames names, Delivery deliver,
                             JobOptions options)
    : page_(page), format_(format), names_(std::move(names)), deliver_(std::move(deliver)), options_(options) {
  if (page_.dpi <= 0) page_.dpi = 300;
  // Device pixels are 16-bit numbers for the program (GetDeviceCaps): a page
  // too large for them at this resolution (A0 at 1200 dpi) is printed at the
  // highest resolution at which it fits.
  const double longestPt = std::max(page_.printableWidthPt, page_.printableHeightPt);
  if (longestPt > 0) {
    // A0 is 46.81 inches long, so its limit is 699 dpi, which gives 32720 pixels.
    const int fitting = static_cast<int>(std::floor(32767.0 * 72.0 / longestPt));
    if (page_.dpi > fitting) page_.dpi = std::max(1, fitting);
  }
  options_.copies = std::clamp(options_.copies, 1, 999);
  // A scale out of range becomes 100 instead of the nearest limit, unlike the copies above: 0
  // means 100 here, not 1.
  if (!(options_.scalePercent >= 1 && options_.scalePercent <= 1000)) options_.scalePercent = 100;
  // Device pixels are whole pixels of the printable area; rounding down
  // keeps the last pixel on the sheet.
  horzRes_ = static_cast<int>(std::floor(page_.printableWidthPt * page_.dpi / 72.0 + 1e-6));
  // The small addend keeps a product that should be whole from losing a pixel to floating-point
  // error. A4 at 300 dpi measures 2480.3 by 3507.9 and becomes 2480 by 3507.
  vertRes_ = static_cast<int>(std::floor(page_.printableHeightPt * page_.dpi / 72.0 + 1e-6));
  if (format_ == DocFormat::Pdf) {
    // The surface keeps this pointer for its writes, so the job must stay at one address as long
    // as the surface lives.
    surface_ =
        cairo_pdf_surface_create_for_stream(&CairoPrintJob::append, this, page_.paperWidthPt, page_.paperHeightPt);
  } else {
    surface_ =
        cairo_ps_surface_create_for_stream(&CairoPrintJob::append, this, page_.paperWidthPt, page_.paperHeightPt);
    if (page_.landscape || page_.paperWidthPt > page_.paperHeightPt)
      cairo_ps_surface_dsc_comment(surface_, "%%PageOrientation: Landscape");
  }
  // User units are device pixels of the printer, counted from the top left
  // of the printable area, at the scale the dialog asked for.
  const double scale = 72.0 / page_.dpi * options_.scalePercent / 100.0;
  // At 300 dpi and 100 percent a pixel is 0.24 points, at 50 percent 0.12. The offset below is in
  // points and is not scaled, so the margins stay the same at any scale.
  cairo_surface_set_device_scale(surface_, scale, scale);
  cairo_surface_set_device_offset(surface_, page_.marginLeftPt, page_.marginTopPt);
}

CairoPrintJob::~CairoPrintJob() {
  // Finishing the surface can still call append, so it has to happen here, while document_ exists.
  if (!done_) abortDoc();
  cairo_surface_destroy(surface_);
}

cairo_status_t CairoPrintJob::append(void* self, const unsigned char* data, unsigned int length) {
  auto* job = static_cast<CairoPrintJob*>(self);
  job->document_.append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

bool CairoPrintJob::startDoc(const std::string& name) {
  if (done_ || started_) return false;
  started_ = true;
  title_ = cp::toUtf8(name);
  if (format_ == DocFormat::Pdf) {
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title_.c_str());
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "win16 PDF printer");
  } else {
    // A header comment holds printable ASCII only.
    std::string comment = "%%Title: ";
    // The title is UTF-8 by now, so a letter of two bytes turns into two question marks.
    for (unsigned char c : title_) comment.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
    cairo_ps_surface_dsc_comment(surface_, comment.c_str());
  }
  return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
}

bool CairoPrintJob::endPage() {
  if (done_ || !started_) return false;
  // The copies of a file follow each other, page by page; the page is kept
  // on the surface for each but the last.
  const int copies = options_.copiesInDocument ? options_.copies : 1;
  // Three copies take two calls here and the one below, so page 1 comes out three times before
  // page 2.
  for (int i = 1; i < copies; ++i) cairo_surface_copy_page(surface_);
  cairo_surface_show_page(surface_);
  return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
}

// Cairo writes the rest of the document through append while finishing; document_ is complete only
// after this.
void CairoPrintJob::finishSurface() {
  cairo_surface_flush(surface_);
  cairo_surface_finish(surface_);
}

bool CairoPrintJob::endDoc() {
  if (done_ || !started_) return false;
  // Set before the delivery, so a call that reaches the job meanwhile finds it closed.
  done_ = true;
  finishSurface();
  std::string reason;
  bool ok = true;
  // An error stays on a cairo surface, so this one check also catches a failure on an earlier page
  // and keeps a broken document from being delivered.
  if (cairo_status_t st = cairo_surface_status(surface_); st != CAIRO_STATUS_SUCCESS) {
    reason = cairo_status_to_string(st);
    ok = false;
  } else if (!deliver_) {
    reason = "no destination";
    ok = false;
  } else {
    ok = deliver_(document_, title_, reason);
  }
  document_.clear();
  document_.shrink_to_fit();
  if (!ok && failureReport) failureReport(describe(), reason);
  return ok;
}

void CairoPrintJob::abortDoc() {
  if (done_) return;
  done_ = true;
  finishSurface();
  document_.clear();
  document_.shrink_to_fit();
}

std::string CairoPrintJob::describe() const {
  std::string d = names_.device;
  if (!names_.output.empty() && names_.output != names_.device) d += " (" + names_.output + ")";
  return d;
}

// The delivery holds its own copies of path and failed, as it runs long after this call. On
// failure, failed gets the description from describeWriteError, while reason carries the wording
// for the user.
std::unique_ptr<CairoPrintJob> makePdfFileJob(const std::string& path, const PageGeometry& page,
                                              const std::function<void(const std::string& reason)>& failed) {
  PrinterNames names{"PDF", "PDF", path, true};
  return std::make_unique<CairoPrintJob>(
      page, DocFormat::Pdf, std::move(names),
      [path, failed](const std::string& doc, const std::string&, std::string& reason) {
        kernel::WriteError error;
        if (kernel::writeFileAtomically(path, doc, &error)) return true;
        reason = kernel::describeWriteErrorForUser(error);
        if (failed) failed(kernel::describeWriteError(error));
        return false;
      });
}

bool writeWholeFile(const std::string& path, const std::string& bytes, std::string& reason) {
  kernel::WriteError error;
  if (kernel::writeFileAtomically(path, bytes, &error)) return true;
  reason = kernel::describeWriteErrorForUser(error);
  return false;
}

}  // namespace win16::gdi
