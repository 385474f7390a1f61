// The program's words: their exact code page 1251 bytes, and the one place
// where the month names use the Latin p for the Cyrillic er.
#include "texts/ui_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/codepage.h"

namespace {

std::string Bytes(const char* s) { return std::string(s); }

TEST(UiText, MonthNamesCarryTheLatinP) {
  // "январь": the fifth byte is the Latin p, not the Cyrillic 0xF0.
  EXPECT_EQ(Bytes(kMonthNames[1]), "\xFF\xED\xE2\xE0\x70\xFC");
  EXPECT_EQ(Bytes(kMonthNames[0]), "");
  EXPECT_EQ(Bytes(kMonthNames[5]), "\xEC\xE0\xE9");  // "май" has no er at all

  // The months that read with an er are exactly these; none of the names
  // carries the Cyrillic byte.
  const std::vector<int> withP = {1, 2, 3, 4, 9, 10, 11, 12};
  for (int m = 1; m <= 12; ++m) {
    const std::string name = kMonthNames[m];
    EXPECT_EQ(name.find('\xF0'), std::string::npos) << "month " << m;
    const bool hasP = name.find('p') != std::string::npos;
    EXPECT_EQ(hasP, std::find(withP.begin(), withP.end(), m) != withP.end()) << "month " << m;
  }
}

TEST(UiText, OtherRussianTextsUseTheCyrillicEr) {
  // "Дней прожито:" and "Ср" carry 0xF0; none of the Russian texts has a Latin p.
  EXPECT_EQ(Bytes(UiText[3]), "\xC4\xED\xE5\xE9 \xEF\xF0\xEE\xE6\xE8\xF2\xEE:");
  EXPECT_EQ(Bytes(kWeekdayNames[3]), "\xF1\xF0");
  const char* russian[] = {kTitle,    kDateErrorText, kLegendTitle, UiText[0],  UiText[1],  UiText[2], UiText[3],
                           UiText[4], UiText[8],      UiText[9],    UiText[10], UiText[11], UiText[12]};
  for (const char* text : russian) EXPECT_EQ(std::strchr(text, 'p'), nullptr) << text;
  for (const char* text : kWeekdayNames) EXPECT_EQ(std::strchr(text, 'p'), nullptr) << text;
  // The words read aloud are never painted: their months are spelled with
  // the Cyrillic er that the painted names replace.
  for (const char* text : kMonthGenitiveNames) EXPECT_EQ(std::strchr(text, 'p'), nullptr) << text;
  for (const char* text : kWeekdayFullNames) EXPECT_EQ(std::strchr(text, 'p'), nullptr) << text;
}

TEST(UiText, ReadsAsTheRussianWords) {
  struct Case {
    const char* bytes;
    const char* utf8;
  };
  const Case cases[] = {
      {kTitle, "Биоритмы для Windows"},
      {kDateErrorText, "Ошибка даты"},
      {kLegendTitle, "Состояния:"},
      {kMonthNames[12], "декабpь"},  // Latin p
      {kMonthNames[8], "август"},
      {kWeekdayNames[0], "вс"},
      {kWeekdayNames[6], "сб"},
      {UiText[0], "физическое"},
      {UiText[1], "эмоциональное"},
      {UiText[2], "интеллектуальное"},
      {UiText[4], "Лет прожито:"},
      {UiText[8], "Закрыть"},
      {UiText[9], "Расчет"},
      {UiText[10], "Печать"},
      {UiText[11], "Дата рожд."},
      {UiText[12], "Дата расчета"},
      // the screen readers' extension: the fields' places in their groups
      {kDatePartNames[0], "день"},
      {kDatePartNames[1], "месяц"},
      {kDatePartNames[2], "год"},
      // and the table of the days shown
      {kTableName, "Таблица дней графика"},
      {kTableCriticalHeader, "Критический день"},
      {kTableCalcDayMark, "день расчета"},
      {kWeekdayFullNames[0], "воскресенье"},
      {kWeekdayFullNames[6], "суббота"},
      {kMonthGenitiveNames[1], "января"},
      {kMonthGenitiveNames[12], "декабря"},
  };
  for (const Case& c : cases) EXPECT_EQ(win16::cp::toUtf8(c.bytes), c.utf8);
}

TEST(UiText, LinksAndVersion) {
  EXPECT_EQ(Bytes(UiText[5]), "zeph@example.org");
  EXPECT_EQ(Bytes(UiText[6]), "mailto:" + Bytes(UiText[5]) + "?Subject=ZEPH");
  EXPECT_EQ(Bytes(UiText[7]), "http://zeph.example.org/");
  EXPECT_EQ(Bytes(kVersionText), "v 2.31");
}

}  // namespace
