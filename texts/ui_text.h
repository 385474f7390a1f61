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
