// Every user-visible text of the program, in code page 1251.
#pragma once

extern const char* const kTitle;          // the dialog caption
extern const char* const kDateErrorText;  // the date-error box
extern const char* const kLegendTitle;
extern const char* const kVersionText;      // "v 2.31"
extern const char* const kMonthNames[13];   // index 0 is ""
extern const char* const kWeekdayNames[7];  // index 0 is Sunday
// The places of the texts in UiText.
enum UiTextIndex : int {
  kUiPhysical,  // the cycles' names in the legend, in the order of the cycles
  kUiEmotional,
  kUiIntellectual,
  kUiDaysLived,
  kUiYearsLived,
  kUiMailAddress,  // the mail link's text
  kUiMailLink,     // and its target
  kUiHomePage,
  kUiClose,
  kUiCalculate,
  kUiPrint,
  kUiBirthDate,  // the frames of the two dates
  kUiCalcDate,
  kUiTextCount
};
extern const char* const UiText[kUiTextCount];

// An extension for screen readers, beyond the texts above: the place of each
// date field within its group, "день", "месяц" and "год", which the layer
// adds to the group's caption to name the field.
extern const char* const kDatePartNames[3];

// More extensions for screen readers, never painted: the chart's name, what
// the six short buttons do (<<, <, !, >, >>, *), the icon's description, and
// the words of the chart's description, which tells for the calculation day
// each cycle's value and direction and what the day's bar means (from all
// three cycles above zero down to all three below).
extern const char* const kChartName;
extern const char* const kShortButtonDescriptions[6];
extern const char* const kIconDescription;
extern const char* const kCalcDayWords;  // "На дату расчета"
extern const char* const kCycleRises;
extern const char* const kCycleFalls;
extern const char* const kBarWord;
extern const char* const kBarMeanings[5];  // bar two up, one up, none, one down, two down

// The words of the table of the days shown, for a screen reader's table
// navigation, never painted: its name (also its item in the keyboard's
// menu), the headers of the date column and of the cycles whose critical
// day it is (ticked: a curve crosses zero; the other headers are the
// cycles' names and kBarWord), what that column says when no cycle's is,
// the mark of the calculation day, and the weekdays and months as a date is
// read aloud ("четверг, 5 июля 2001").
extern const char* const kTableName;
extern const char* const kTableDateHeader;
extern const char* const kTableCriticalHeader;
extern const char* const kTableNoCycle;
extern const char* const kTableCalcDayMark;
extern const char* const kWeekdayFullNames[7];     // index 0 is Sunday
extern const char* const kMonthGenitiveNames[13];  // index 0 is ""
