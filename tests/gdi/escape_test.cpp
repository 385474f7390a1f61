/*
 * Runs a printer DC on top of a job that writes a real PDF, then checks both the order of calls
 * the job received and the file that came out. Escapes sent to the DC reach the job as startDoc,
 * endPage and endDoc, and each of these adds a step to a list held by the test. The DC takes the
 * job over through a unique_ptr, so the "destroyed" step shows when the DC let go of it. One test
 * plays a whole document, the other deletes the DC while a document is open.
 */
#include <cairo-pdf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "support/files.h"
#include "support/raster_fixture.h"
#include "support/temp_dir.h"

using namespace gdi_test;

namespace {

// A print job on a real PDF file that notes the steps it is asked for.
class PdfJob : public win16::gdi::PrintJob {
 public:
  PdfJob(std::string path, std::vector<std::string>* steps) : path_(std::move(path)), steps_(steps) {
    // 8.5 x 11 inches at 300 dots per inch; user units are device pixels.
    surface_ = cairo_pdf_surface_create(path_.c_str(), 612, 792);
    // One pixel is 72 / 300 = 0.24 points, so 2550 x 0.24 = 612 and 3300 x 0.24 = 792: the page
    // holds exactly the pixels that horzRes and vertRes report.
    cairo_surface_set_device_scale(surface_, 72.0 / 300, 72.0 / 300);
  }
  ~PdfJob() override {
    steps_->push_back("destroyed");
    cairo_surface_destroy(surface_);
  }
  cairo_surface_t* surface() override { return surface_; }
  int horzRes() const override { return 2550; }
  int vertRes() const override { return 3300; }
  int dpiX() const override { return 300; }
  int dpiY() const override { return 300; }
  bool startDoc(const std::string& name) override {
    steps_->push_back("start " + name);
    return true;
  }
  bool endPage() override {
    steps_->push_back("page");
    cairo_surface_show_page(surface_);
    return true;
  }
  // Finishing the surface writes out the rest of the file, so the status is read after it and
  // covers write errors too.
  bool endDoc() override {
    steps_->push_back("end");
    cairo_surface_finish(surface_);
    return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
  }
  // Leaves the surface unfinished; the destructor's cairo_surface_destroy closes it.
  void abortDoc() override { steps_->push_back("abort"); }
  std::string describe() const override { return "file " + path_; }

 private:
  std::string path_;
  // Borrowed from the test. The destructor still writes to it, so the list must outlive the DC
  // that owns the job.
  std::vector<std::string>* steps_;
  cairo_surface_t* surface_;
};

// The search resumes one character after each hit, so overlapping matches count: "aa" is found
// twice in "aaa".
int count(const std::string& hay, const std::string& needle) {
  int n = 0;
  for (std::size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) ++n;
  return n;
}

}  // namespace

TEST(GdiPrinterDC, EscapesGoToTheJobInOrderAndMakeOnePage) {
  std::vector<std::string> steps;
  const support::TempDir dir;
  const std::string path = dir.file("order.pdf");
  int dcs = win16::gdi::liveDCCount();
  HDC hdc = win16::gdi::createPrinterDC(std::make_unique<PdfJob>(path, &steps));
  ASSERT_TRUE(hdc);
  EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 2550);
  EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), 3300);
  EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), 300);
  EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSY), 300);
  EXPECT_EQ(GetDeviceCaps(hdc, TECHNOLOGY), DT_RASPRINTER);
  // 8.5 x 25.4 = 215.9, cut to whole millimetres and not rounded.
  EXPECT_EQ(GetDeviceCaps(hdc, HORZSIZE), 215);  // millimetres of 8.5 inches
  INT16 query = NEWFRAME;
  EXPECT_EQ(Escape(hdc, QUERYESCSUPPORT, 2, reinterpret_cast<LPCSTR>(&query), nullptr), 1);
  query = 999;
  EXPECT_EQ(Escape(hdc, QUERYESCSUPPORT, 2, reinterpret_cast<LPCSTR>(&query), nullptr), 0);
  // A page or an end before the document started is refused.
  EXPECT_EQ(Escape(hdc, NEWFRAME, 0, nullptr, nullptr), SP_ERROR);
  EXPECT_EQ(Escape(hdc, ENDDOC, 0, nullptr, nullptr), SP_ERROR);
  EXPECT_GT(Escape(hdc, STARTDOC, 4, "ZEPHYR", nullptr), 0);       // the length counts: "ZEPH"
  EXPECT_EQ(Escape(hdc, STARTDOC, 4, "ZEPH", nullptr), SP_ERROR);  // once only
  HRGN clip = CreateRectRgn(0, 0, 1000, 500);
  SelectClipRgn(hdc, clip);
  DeleteObject(clip);
  SelectObject(hdc, GetStockObject(BLACK_BRUSH));
  Rectangle(hdc, 100, 100, 2000, 2000);
  LOGFONT lf = arialFont(-48, 24);
  HFONT font = CreateFontIndirect(&lf);
  HGDIOBJ old = SelectObject(hdc, font);
  // A null region lifts the clip. The text at y = 600 would otherwise lie below the clip's bottom
  // edge at 500.
  SelectClipRgn(hdc, HRGN());
  TextOut(hdc, 0, 600, "\xC4\xE0\xF2\xE0", 4);  // "Дата"
  SelectObject(hdc, old);
  DeleteObject(font);
  EXPECT_GT(Escape(hdc, NEWFRAME, 0, nullptr, nullptr), 0);
  EXPECT_GT(Escape(hdc, ENDDOC, 0, nullptr, nullptr), 0);
  EXPECT_EQ(Escape(hdc, NEWFRAME, 0, nullptr, nullptr), SP_ERROR);  // the document is over
  EXPECT_TRUE(DeleteDC(hdc));
  EXPECT_EQ(win16::gdi::liveDCCount(), dcs);
  // The refused escapes left no step, and there is no "abort" because ENDDOC closed the document
  // before DeleteDC.
  EXPECT_EQ(steps, (std::vector<std::string>{"start ZEPH", "page", "end", "destroyed"}));
  std::string pdf = support::readFile(path);
  EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
  // The character after "Page" keeps the "/Type /Pages" tree node out of the count.
  EXPECT_EQ(count(pdf, "/Type /Page\n") + count(pdf, "/Type /Page\r") + count(pdf, "/Type /Page "), 1);
  EXPECT_NE(pdf.find("Liberation"), std::string::npos);  // the text's font is embedded
}

TEST(GdiPrinterDC, DeletingAnOpenDocumentAbortsIt) {
  std::vector<std::string> steps;
  const support::TempDir dir;
  const std::string path = dir.file("abort.pdf");
  HDC hdc = win16::gdi::createPrinterDC(std::make_unique<PdfJob>(path, &steps));
  ASSERT_TRUE(hdc);
  Escape(hdc, STARTDOC, 4, "ZEPH", nullptr);
  EXPECT_TRUE(DeleteDC(hdc));
  EXPECT_EQ(steps, (std::vector<std::string>{"start ZEPH", "abort", "destroyed"}));
  EXPECT_FALSE(win16::gdi::createPrinterDC(nullptr));
  // Printer escapes mean nothing to a raster DC.
  RasterDC dc(4, 4);
  // The answer is 0, not the SP_ERROR that a printer DC gives for a step out of order.
  EXPECT_EQ(Escape(dc, STARTDOC, 4, "ZEPH", nullptr), 0);
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASDISPLAY);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
}
