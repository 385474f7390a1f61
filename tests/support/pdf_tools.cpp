/*
 * Runs PDF command-line tools as child processes, collects their standard output through a pipe
 * and turns it into text, a page count or pixels. The PDF readers do not ask for the exit status,
 * so a tool that prints nothing shows up as empty text, a count of -1 or a Raster whose ok() is
 * false.
 */
#include "support/pdf_tools.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "support/files.h"

namespace printtest {

std::string runProgram(const std::vector<std::string>& argv, bool* ok) {
  if (ok) *ok = false;
  int out[2];
  if (pipe(out) != 0) return {};
  const pid_t pid = fork();
  if (pid < 0) {
    close(out[0]);
    close(out[1]);
    return {};
  }
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp fails; _exit skips the exit handlers and stdio buffers inherited
    // from the parent.
    _exit(127);
  }
  // The parent must drop its own write end, or read() would never report end of file.
  close(out[1]);
  std::string text;
  char buf[65536];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  // Waiting comes after reading to the end: a child with more output than the pipe holds would
  // block on its write and never exit.
  waitpid(pid, &status, 0);
  if (ok) *ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return text;
}

std::string pdfText(const std::string& pdf) { return runProgram({"pdftotext", "-layout", pdf, "-"}); }

int pdfPageCount(const std::string& pdf) {
  const std::string info = runProgram({"pdfinfo", pdf});
  const auto at = info.find("Pages:");
  // 6 is the length of "Pages:", and atoi skips the blanks after it, so "Pages:   3" gives 3.
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

bool Raster::isWhite(int x, int y) const {
  const auto* p = at(x, y);
  return p[0] > 245 && p[1] > 245 && p[2] > 245;
}

bool Raster::isDark(int x, int y) const {
  const auto* p = at(x, y);
  return p[0] < 100 && p[1] < 100 && p[2] < 100;
}

bool Raster::isColour(int x, int y, int r, int g, int b, int tolerance) const {
  const auto* p = at(x, y);
  return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

Raster renderPage(const std::string& pdf, int dpi) {
  Raster r;
  const std::string ppm =
      runProgram({"pdftoppm", "-r", std::to_string(dpi), "-f", "1", "-l", "1", "-aa", "no", "-aaVector", "no", pdf});
  std::istringstream in(ppm);
  std::string magic;
  int maxval = 0;
  in >> magic >> r.width >> r.height >> maxval;
  if (magic != "P6" || maxval != 255 || r.width <= 0 || r.height <= 0) return Raster{};
  // One whitespace byte separates the header from the pixels, and >> leaves it unread; without
  // this every channel would shift by one byte.
  in.get();
  r.rgb.resize(static_cast<std::size_t>(r.width) * r.height * 3);
  in.read(reinterpret_cast<char*>(r.rgb.data()), static_cast<std::streamsize>(r.rgb.size()));
  // Short pixel data gives an empty Raster rather than one padded with black.
  if (in.gcount() != static_cast<std::streamsize>(r.rgb.size())) return Raster{};
  return r;
}

std::string tempPath(const std::string& name) {
  const char* dir = std::getenv("TMPDIR");
  std::string base = dir && *dir ? dir : "/tmp";
  return base + "/zeph-print-" + std::to_string(getpid()) + "-" + name;
}

}  // namespace printtest
