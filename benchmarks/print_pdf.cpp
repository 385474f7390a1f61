// PrintChart to a PDF file through --print-to: the time of one printed page
// and the size of the file it writes (goals: 50 ms, 100 KB, text that
// pdftotext reads).
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "chart/chart_wnd.h"
#include "chart/print_chart.h"
#include "commdlg/print_dlg.h"
#include "host/headless/headless.h"

namespace {

long fileSize(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

// True when pdftotext finds the first printed line in the file.
bool textReadable(const std::string& pdf) {
  const std::string cmd = "pdftotext '" + pdf + "' - 2>/dev/null";
  std::FILE* p = popen(cmd.c_str(), "r");
  if (!p) return false;
  std::string text;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
  pclose(p);
  return text.find("16.3.1973") != std::string::npos && text.find("http://zeph.example.org/") != std::string::npos;
}

void BM_PrintChartToPdf(benchmark::State& state) {
  win16::headless::installFresh();
  const std::string pdf = "/tmp/zeph-bench-print-" + std::to_string(getpid()) + ".pdf";
  win16::commdlg::setPrintToFile(pdf);
  ChartWnd chart;
  chart.SetDates(CalDate{16, 3, 1973}, 5, 7, 2001);
  for (auto _ : state) PrintChart(HWND(), chart);
  const long bytes = fileSize(pdf);
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
  if (bytes <= 0)
    state.SkipWithError("no PDF was written");
  else if (!textReadable(pdf))
    state.SkipWithError("pdftotext does not read the printed lines");
  win16::commdlg::setPrintToFile({});
  std::remove(pdf.c_str());
}
BENCHMARK(BM_PrintChartToPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
