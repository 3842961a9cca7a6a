#pragma once
// The bytes the program's heap holds now: the sanitizer's count in the AddressSanitizer
// build (which brings its own allocator), else malloc's.

#include <malloc.h>

#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_HEAP_FROM_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KV_HEAP_FROM_ASAN 1
#endif
#ifdef KV_HEAP_FROM_ASAN
#include <sanitizer/allocator_interface.h>
#endif

inline size_t HeapInUse() {
#ifdef KV_HEAP_FROM_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}
