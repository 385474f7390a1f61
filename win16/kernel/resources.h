// The program's resources as the resource compiler emits them: each is
// registered once at start-up (win16/resources.h) and found by type and by
// name or number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "win16/resources.h"
#include "win16/types.h"

namespace win16::res {

// The bytes of a resource of this instance, or an empty span when there is
// none. Names compare without regard to case, as Windows compares them.
std::span<const std::uint8_t> find(HINSTANCE instance, LPCSTR type, LPCSTR name);

// The instance handle of the program (what WinMain receives).
HINSTANCE programInstance();

// For the tests, which run one after another in a process: the resources
// registered before the first call (the program's own, from its static
// initialisers) stay; every one registered after it is forgotten.
void forgetAddedResources();

}  // namespace win16::res
