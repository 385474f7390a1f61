// The command-line scan of the birth date: three decimal fields of at most
// 2, 2 and 4 characters, as formatted input with "%2d%2d%4d" reads them.
#pragma once

#include <cstdint>

// The command line is copied into a buffer of this size before the scan; a
// longer line is cut to its first kCommandLineBuffer - 1 characters.
inline constexpr int kCommandLineBuffer = 100;

// Scans `text` (zero-terminated) into values[0..2]. Gives the number of
// fields converted (0 to 3), or -1 when the text ended before the first
// field. Only the converted fields are written.
int ScanBirthDateFields(const char* text, std::int16_t values[3]);
