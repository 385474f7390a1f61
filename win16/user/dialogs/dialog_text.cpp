// Control texts: word wrap for static texts and message boxes (lines break
// at blanks, at '\n' or "\r\n", and inside a word only when the word alone
// is too wide), mnemonics and their underline, and the dialog manager's
// mnemonic keys.
#include "kernel/codepage.h"
#include "user/controls/control_paint.h"
#include "user/dialogs/dialog_manager.h"

namespace win16::user {
namespace {

int widthOf(HDC hdc, const std::string& s) {
  if (s.empty()) return 0;
  return LOWORD(GetTextExtent(hdc, s.data(), static_cast<INT16>(s.size())));
}

// Splits one paragraph (no line breaks) into lines.
void wrapParagraph(HDC hdc, const std::string& p, int width, std::vector<std::string>& out) {
  std::string line;
  std::size_t i = 0;
  while (i < p.size()) {
    std::size_t end = p.find(' ', i);
    if (end == std::string::npos) end = p.size();
    std::string word = p.substr(i, end - i);
    std::string candidate = line;
    if (!candidate.empty()) candidate += ' ';
    candidate += word;
    if (widthOf(hdc, candidate) <= width || (line.empty() && word.size() <= 1)) {
      line = std::move(candidate);
    } else if (!line.empty() && widthOf(hdc, word) <= width) {
      out.push_back(line);
      line = word;
    } else {
      // The word alone is too wide: as many characters as fit on each line.
      if (!line.empty()) {
        out.push_back(line);
        line.clear();
      }
      std::string piece;
      for (char c : word) {
        if (!piece.empty() && widthOf(hdc, piece + c) > width) {
          out.push_back(piece);
          piece.clear();
        }
        piece.push_back(c);
      }
      line = piece;
    }
    i = end + 1;
  }
  out.push_back(line);
}

}  // namespace

std::vector<std::string> wrapText(HDC hdc, const std::string& text, int width) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!para.empty() && para.back() == '\r') para.pop_back();
    wrapParagraph(hdc, para, width < 1 ? 1 : width, out);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}

Mnemonic stripPrefix(const std::string& text) {
  Mnemonic m;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != '&' && m.underline < 0) m.underline = static_cast<int>(m.shown.size());
    }
    m.shown.push_back(text[i]);
  }
  return m;
}

int drawWithMnemonic(HDC hdc, int x, int y, const Mnemonic& m) {
  if (m.shown.empty()) return 0;
  TextOut(hdc, static_cast<INT16>(x), static_cast<INT16>(y), m.shown.c_str(), static_cast<INT16>(m.shown.size()));
  const int width = widthOf(hdc, m.shown);
  if (m.underline >= 0) {
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    const int a = widthOf(hdc, m.shown.substr(0, static_cast<std::size_t>(m.underline)));
    const int b = widthOf(hdc, m.shown.substr(0, static_cast<std::size_t>(m.underline) + 1));
    const int line = y + tm.tmAscent + 1;
    fillSolid(hdc, x + a, line, x + b, line + 1, GetTextColor(hdc));
  }
  return width;
}

}  // namespace win16::user

namespace win16::dialog {

unsigned char mnemonicKey(const std::string& text) {
  const user::Mnemonic m = user::stripPrefix(text);
  if (m.underline < 0) return 0;
  return cp::lowerCase(static_cast<unsigned char>(m.shown[static_cast<std::size_t>(m.underline)]));
}

}  // namespace win16::dialog
