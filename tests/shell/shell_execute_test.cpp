// ShellExecute hands "open" to the host (recorded by the headless host,
// nothing launched) and answers bad requests with Win16's error codes.
#include <gtest/gtest.h>

#include "host/headless/headless.h"
#include "win16.h"

namespace {

struct ShellCase {
  const char* operation;
  const char* file;
  const char* directory;
  int answer;          // 0: success (above 32); else the error code
  const char* opened;  // what reaches the host, UTF-8; null: nothing
};

TEST(ShellExecute, OpensThroughTheHostOrRefusesWithAnErrorCode) {
  const ShellCase cases[] = {
      {"open", "http://example.org/zeph/", nullptr, 0, "http://example.org/zeph/"},
      {"Open", "mailto:a@example.org?Subject=ZEPH", "", 0, "mailto:a@example.org?Subject=ZEPH"},
      {nullptr, "http://example.org/", nullptr, 0, "http://example.org/"},
      {"open", "http://example.org/", "/tmp", 0, "http://example.org/"},
      // "Да.txt" in code page 1251, relative to a directory
      {"open", "\xC4\xE0.txt", "/tmp", 0, "/tmp/\xD0\x94\xD0\xB0.txt"},
      {"open", "/srv/a.txt", "/tmp/", 0, "/srv/a.txt"},
      {"print", "http://example.org/", nullptr, SE_ERR_NOASSOC, nullptr},
      {"explore", "/tmp", nullptr, SE_ERR_NOASSOC, nullptr},
      {"open", "", nullptr, SE_ERR_FNF, nullptr},
      {"open", nullptr, nullptr, SE_ERR_FNF, nullptr},
  };
  for (const ShellCase& c : cases) {
    SCOPED_TRACE(std::string(c.operation ? c.operation : "(null)") + " " + (c.file ? c.file : "(null)"));
    win16::headless::installFresh();
    const WORD answer =
        static_cast<WORD>(ShellExecute(HWND(), c.operation, c.file, nullptr, c.directory, SW_SHOWNORMAL));
    const auto& opens = win16::headless::record().shellOpens;
    if (c.answer == 0) {
      EXPECT_GT(answer, 32);
      ASSERT_EQ(opens.size(), 1u);
      EXPECT_EQ(opens[0], c.opened);
    } else {
      EXPECT_EQ(answer, c.answer);
      EXPECT_TRUE(opens.empty());
    }
  }
}

}  // namespace
