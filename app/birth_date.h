// Where the dialog's starting birth date comes from: the command line, else
// the profile file zeph.ini, else 16 March 1973.
#pragma once

#include "calendar/calendar.h"

inline constexpr CalDate kDefaultBirthDate = {16, 3, 1973};

// Fills `birth` from the command line (the text after the program name)
// when it holds three fields, else from zeph.ini [BirthDate] Day/Month/Year.
void ReadBirthDate(const char* commandLine, CalDate& birth);
