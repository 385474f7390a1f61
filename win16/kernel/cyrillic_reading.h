// How a painted text reads: the program writes some letters of its Russian
// words with the Latin letter of the same shape, and whatever reads the text
// rather than looks at it (the accessible model, the text of a printed page)
// reads those letters as the Cyrillic ones they look like.
#pragma once

#include <string>
#include <string_view>

namespace win16::kernel {

// The reading of a UTF-8 text: a Latin letter that has a Cyrillic twin and
// stands next to a Cyrillic letter becomes that twin; every other character
// stays. One character gives one character, so the reading has as many
// characters as the text, in the same order.
std::string readAsCyrillic(std::string_view utf8);

}  // namespace win16::kernel
