#pragma once

namespace kippamoo::platform {

// Keeps the C library's allocator to a few memory pools: by default every
// thread that allocates may get a pool of its own, each keeping its freed
// memory. Call it before any thread starts.
void limitAllocatorPools();

// Gives the memory the allocator holds free back to the system, after a
// burst of allocations (the sound font's loading, a board's game) is over.
void returnFreeMemory();

} // namespace kippamoo::platform
