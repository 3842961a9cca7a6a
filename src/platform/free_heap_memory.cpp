#include "platform/free_heap_memory.h"

#include <cstdlib>  // defines __GLIBC__ on glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void ReturnFreeHeapMemory() {
#if defined(__GLIBC__)
    // Unmaps the free pages of every arena, not only the top of the heap.
    malloc_trim(0);
#endif
}
