#include "MemoryUse.h"

#include <malloc.h>

namespace kippamoo::platform {

void limitAllocatorPools()
{
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 2);
#endif
}

void returnFreeMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace kippamoo::platform
