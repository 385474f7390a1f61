// The print jobs of cairo that PrintDlg hands to a printer DC: one page surface of
// cairo (PDF or PostScript) drawn in device pixels, kept in memory until
// ENDDOC and then delivered to a file or to a printer.
#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>

#include "gdi/device.h"

namespace win16::gdi {

// The sheet as it lies (orientation applied) and its printable area, in
// PostScript points, with the resolution that device pixels have.
struct PageGeometry {
  double paperWidthPt = 0;
  double paperHeightPt = 0;
  double marginLeftPt = 0;
  double marginTopPt = 0;
  double printableWidthPt = 0;
  double printableHeightPt = 0;
  int dpi = 300;
  // As the print dialog turned the sheet; without a dialog, wider than
  // high is landscape.
  bool landscape = false;
};

// What the print dialog asked of a job beyond the page.
struct JobOptions {
  int copies = 1;
  // The document holds every copy (a file); a printer makes them itself.
  bool copiesInDocument = false;
  // The page's drawing at this percentage of its size; the device pixels
  // (HORZRES, VERTRES) stay those of the printable area.
  double scalePercent = 100;
};

// A4 portrait at 300 dpi with the whole sheet printable: the PDF printer.
PageGeometry a4Page300();

enum class DocFormat { Pdf, PostScript };

// What DEVNAMES reports about the printer (UTF-8).
struct PrinterNames {
  std::string driver;
  std::string device;
  std::string output;
  bool isDefault = false;
};

// Takes the finished document and its name (UTF-8); false with a reason
// when it could not be delivered (the file could not be written, the
// printer refused it).
using Delivery = std::function<bool(const std::string& document, const std::string& title, std::string& reason)>;

class CairoPrintJob : public PrintJob {
 public:
  CairoPrintJob(const PageGeometry& page, DocFormat format, PrinterNames names, Delivery deliver,
                JobOptions options = {});
  ~CairoPrintJob() override;
  CairoPrintJob(const CairoPrintJob&) = delete;
  CairoPrintJob& operator=(const CairoPrintJob&) = delete;

  cairo_surface_t* surface() override { return surface_; }
  int horzRes() const override { return horzRes_; }
  int vertRes() const override { return vertRes_; }
  int dpiX() const override { return page_.dpi; }
  int dpiY() const override { return page_.dpi; }
  bool startDoc(const std::string& name) override;
  bool endPage() override;
  bool endDoc() override;
  void abortDoc() override;
  std::string describe() const override;

  const PageGeometry& page() const { return page_; }
  const PrinterNames& names() const { return names_; }
  const JobOptions& options() const { return options_; }
  DocFormat format() const { return format_; }

 private:
  static cairo_status_t append(void* self, const unsigned char* data, unsigned int length);
  void finishSurface();

  PageGeometry page_;
  DocFormat format_;
  PrinterNames names_;
  Delivery deliver_;
  JobOptions options_;
  cairo_surface_t* surface_ = nullptr;
  std::string document_;
  std::string title_;
  int horzRes_ = 0;
  int vertRes_ = 0;
  bool started_ = false;
  bool pageDrawnSinceShow_ = false;
  bool done_ = false;
};

// A PDF printer that writes `path` at ENDDOC (A4 at 300 dpi unless told).
// `failed`, when given, also hears the reason of a failed write in English.
std::unique_ptr<CairoPrintJob> makePdfFileJob(const std::string& path, const PageGeometry& page = a4Page300(),
                                              const std::function<void(const std::string& reason)>& failed = {});

// Writes the whole document to `path` (replacing it), or gives false with a reason.
bool writeWholeFile(const std::string& path, const std::string& bytes, std::string& reason);

// Tells the user that a document did not reach its printer or file (the
// printer or file, and why). USER sets it when it starts: its message box.
using PrintFailureReport = void (*)(const std::string& whereUtf8, const std::string& reasonUtf8);
void setPrintFailureReport(PrintFailureReport report);

}  // namespace win16::gdi
