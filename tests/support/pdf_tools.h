// Reading a printed PDF back: text with pdftotext, pixels with pdftoppm.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace printtest {

// Runs a program with these arguments (no shell) and gives its standard
// output; `ok` tells whether it ran and exited with 0.
std::string runProgram(const std::vector<std::string>& argv, bool* ok = nullptr);

// The text of a PDF, as pdftotext lays it out.
std::string pdfText(const std::string& pdf);
int pdfPageCount(const std::string& pdf);

struct Raster {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, rows top down
  bool ok() const { return width > 0 && height > 0; }
  const std::uint8_t* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
  bool isWhite(int x, int y) const;
  bool isDark(int x, int y) const;  // all channels below 100
  bool isColour(int x, int y, int r, int g, int b, int tolerance = 12) const;
};

// The first page rendered at `dpi` (300 keeps one device pixel one pixel).
Raster renderPage(const std::string& pdf, int dpi);

std::string tempPath(const std::string& name);

}  // namespace printtest
