// The program's words, stored as code page 1251 bytes. The Russian beside
// each string is what it reads.
#include "texts/ui_text.h"

// The author's address and the home page; the e-mail link's target is built
// from the same address so the two can never disagree.
#define ZEPH_EMAIL "zeph@example.org"
#define ZEPH_HOME_PAGE "http://zeph.example.org/"

const char* const kTitle = "\xC1\xE8\xEE\xF0\xE8\xF2\xEC\xFB \xE4\xEB\xFF Windows";  // Биоритмы для Windows
const char* const kDateErrorText = "\xCE\xF8\xE8\xE1\xEA\xE0 \xE4\xE0\xF2\xFB";      // Ошибка даты
const char* const kLegendTitle = "\xD1\xEE\xF1\xF2\xEE\xFF\xED\xE8\xFF:";            // Состояния:
// The version is the build's (the project version in CMakeLists.txt).
const char* const kVersionText = "v " ZEPH_VERSION;

// Every letter that reads as "р" in these names is the Latin p (0x70).
const char* const kMonthNames[13] = {
    "",
    "\xFF\xED\xE2\xE0p\xFC",          // январь
    "\xF4\xE5\xE2p\xE0\xEB\xFC",      // февраль
    "\xEC\xE0p\xF2",                  // март
    "\xE0\xEFp\xE5\xEB\xFC",          // апрель
    "\xEC\xE0\xE9",                   // май
    "\xE8\xFE\xED\xFC",               // июнь
    "\xE8\xFE\xEB\xFC",               // июль
    "\xE0\xE2\xE3\xF3\xF1\xF2",       // август
    "\xF1\xE5\xED\xF2\xFF\xE1p\xFC",  // сентябрь
    "\xEE\xEA\xF2\xFF\xE1p\xFC",      // октябрь
    "\xED\xEE\xFF\xE1p\xFC",          // ноябрь
    "\xE4\xE5\xEA\xE0\xE1p\xFC",      // декабрь
};

const char* const kWeekdayNames[7] = {
    "\xE2\xF1",  // вс
    "\xEF\xED",  // пн
    "\xE2\xF2",  // вт
    "\xF1\xF0",  // ср
    "\xF7\xF2",  // чт
    "\xEF\xF2",  // пт
    "\xF1\xE1",  // сб
};

const char* const UiText[kUiTextCount] = {
    "\xF4\xE8\xE7\xE8\xF7\xE5\xF1\xEA\xEE\xE5",                          // физическое
    "\xFD\xEC\xEE\xF6\xE8\xEE\xED\xE0\xEB\xFC\xED\xEE\xE5",              // эмоциональное
    "\xE8\xED\xF2\xE5\xEB\xEB\xE5\xEA\xF2\xF3\xE0\xEB\xFC\xED\xEE\xE5",  // интеллектуальное
    "\xC4\xED\xE5\xE9 \xEF\xF0\xEE\xE6\xE8\xF2\xEE:",                    // Дней прожито:
    "\xCB\xE5\xF2 \xEF\xF0\xEE\xE6\xE8\xF2\xEE:",                        // Лет прожито:
    ZEPH_EMAIL,
    "mailto:" ZEPH_EMAIL "?Subject=ZEPH",  // NOLINT(bugprone-suspicious-missing-comma): one address in parts
    ZEPH_HOME_PAGE,
    "\xC7\xE0\xEA\xF0\xFB\xF2\xFC",                   // Закрыть
    "\xD0\xE0\xF1\xF7\xE5\xF2",                       // Расчет
    "\xCF\xE5\xF7\xE0\xF2\xFC",                       // Печать
    "\xC4\xE0\xF2\xE0 \xF0\xEE\xE6\xE4.",             // Дата рожд.
    "\xC4\xE0\xF2\xE0 \xF0\xE0\xF1\xF7\xE5\xF2\xE0",  // Дата расчета
};

const char* const kDatePartNames[3] = {
    "\xE4\xE5\xED\xFC",      // день
    "\xEC\xE5\xF1\xFF\xF6",  // месяц
    "\xE3\xEE\xE4",          // год
};

const char* const kChartName = "\xC3\xF0\xE0\xF4\xE8\xEA \xE1\xE8\xEE\xF0\xE8\xF2\xEC\xEE\xE2";  // График биоритмов

const char* const kShortButtonDescriptions[6] = {
    "\xED\xE0 \xE3\xEE\xE4 \xED\xE0\xE7\xE0\xE4",              // на год назад
    "\xED\xE0 \xEC\xE5\xF1\xFF\xF6 \xED\xE0\xE7\xE0\xE4",      // на месяц назад
    "\xF1\xE5\xE3\xEE\xE4\xED\xFF",                            // сегодня
    "\xED\xE0 \xEC\xE5\xF1\xFF\xF6 \xE2\xEF\xE5\xF0\xE5\xE4",  // на месяц вперед
    "\xED\xE0 \xE3\xEE\xE4 \xE2\xEF\xE5\xF0\xE5\xE4",          // на год вперед
    "\xE4\xE0\xF2\xE0 \xF0\xEE\xE6\xE4\xE5\xED\xE8\xFF",       // дата рождения
};

const char* const kIconDescription = "ZEPH, \xE1\xE8\xEE\xF0\xE8\xF2\xEC\xFB";               // ZEPH, биоритмы
const char* const kCalcDayWords = "\xCD\xE0 \xE4\xE0\xF2\xF3 \xF0\xE0\xF1\xF7\xE5\xF2\xE0";  // На дату расчета
const char* const kCycleRises = "\xF0\xE0\xF1\xF2\xE5\xF2";                                  // растет
const char* const kCycleFalls = "\xEF\xE0\xE4\xE0\xE5\xF2";                                  // падает
const char* const kBarWord = "\xD1\xF2\xEE\xEB\xE1\xE8\xEA";                                 // Столбик

const char* const kBarMeanings[5] = {
    "\xE2\xF1\xE5 \xF2\xF0\xE8 \xF6\xE8\xEA\xEB\xE0 \xE2\xFB\xF8\xE5 \xED\xF3\xEB\xFF",  // все три цикла выше нуля
    "\xE1\xEE\xEB\xFC\xF8\xE5 \xF6\xE8\xEA\xEB\xEE\xE2 \xE2\xFB\xF8\xE5 \xED\xF3\xEB\xFF",  // больше циклов выше нуля
    "\xF6\xE8\xEA\xEB\xFB \xEF\xEE\xF0\xEE\xE2\xED\xF3",                                    // циклы поровну
    "\xE1\xEE\xEB\xFC\xF8\xE5 \xF6\xE8\xEA\xEB\xEE\xE2 \xED\xE8\xE6\xE5 \xED\xF3\xEB\xFF",  // больше циклов ниже нуля
    "\xE2\xF1\xE5 \xF2\xF0\xE8 \xF6\xE8\xEA\xEB\xE0 \xED\xE8\xE6\xE5 \xED\xF3\xEB\xFF",  // все три цикла ниже нуля
};

const char* const kTableName =
    "\xD2\xE0\xE1\xEB\xE8\xF6\xE0 \xE4\xED\xE5\xE9 \xE3\xF0\xE0\xF4\xE8\xEA\xE0";  // Таблица дней графика
const char* const kTableDateHeader = "\xC4\xE0\xF2\xE0";                           // Дата
const char* const kTableCriticalHeader =
    "\xCA\xF0\xE8\xF2\xE8\xF7\xE5\xF1\xEA\xE8\xE9 \xE4\xE5\xED\xFC";  // Критический день
const char* const kTableNoCycle = "\xED\xE5\xF2";                     // нет
const char* const kTableCalcDayMark = "\xE4\xE5\xED\xFC \xF0\xE0\xF1\xF7\xE5\xF2\xE0";  // день расчета

const char* const kWeekdayFullNames[7] = {
    "\xE2\xEE\xF1\xEA\xF0\xE5\xF1\xE5\xED\xFC\xE5",  // воскресенье
    "\xEF\xEE\xED\xE5\xE4\xE5\xEB\xFC\xED\xE8\xEA",  // понедельник
    "\xE2\xF2\xEE\xF0\xED\xE8\xEA",                  // вторник
    "\xF1\xF0\xE5\xE4\xE0",                          // среда
    "\xF7\xE5\xF2\xE2\xE5\xF0\xE3",                  // четверг
    "\xEF\xFF\xF2\xED\xE8\xF6\xE0",                  // пятница
    "\xF1\xF3\xE1\xE1\xEE\xF2\xE0",                  // суббота
};

// Read aloud, not painted: every er is the Cyrillic one.
const char* const kMonthGenitiveNames[13] = {
    "",
    "\xFF\xED\xE2\xE0\xF0\xFF",          // января
    "\xF4\xE5\xE2\xF0\xE0\xEB\xFF",      // февраля
    "\xEC\xE0\xF0\xF2\xE0",              // марта
    "\xE0\xEF\xF0\xE5\xEB\xFF",          // апреля
    "\xEC\xE0\xFF",                      // мая
    "\xE8\xFE\xED\xFF",                  // июня
    "\xE8\xFE\xEB\xFF",                  // июля
    "\xE0\xE2\xE3\xF3\xF1\xF2\xE0",      // августа
    "\xF1\xE5\xED\xF2\xFF\xE1\xF0\xFF",  // сентября
    "\xEE\xEA\xF2\xFF\xE1\xF0\xFF",      // октября
    "\xED\xEE\xFF\xE1\xF0\xFF",          // ноября
    "\xE4\xE5\xEA\xE0\xE1\xF0\xFF",      // декабря
};
