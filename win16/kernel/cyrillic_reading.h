// How a painted text reads: a Russian word may be written with a Latin
// letter of the same shape in place of a Cyrillic one, and whatever reads the
// text rather than looks at it (the accessible model, the text of a printed
// page) reads such a letter as the Cyrillic one it looks like.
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
