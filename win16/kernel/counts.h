// Counts of the kernel's live blocks, for tests, and the resets that free
// every block (kernel/state_reset.h calls them).
#pragma once

#include <cstddef>

namespace win16::kernel {

int liveLocalBlocks();
std::size_t localHeapCapacity();
// Sets the local heap's capacity in bytes (tests that exhaust it); only while
// no block is live. Gives false otherwise.
bool setLocalHeapCapacity(std::size_t bytes);
int liveGlobalBlocks();

// Frees every local block and gives the local heap its default capacity.
void resetLocalHeap();
// Frees every global block; handles start again from the first.
void resetGlobalMemory();

}  // namespace win16::kernel
