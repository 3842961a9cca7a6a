// The counting allocator behind AllocationCount. Under a sanitizer every allocation goes
// through the sanitizer's allocator, whose hook sees it in the executable and in the
// shared libraries alike (the sanitizer builds link the libraries shared). Otherwise the
// C allocator is wrapped at link time (-Wl,--wrap) and the global operator new is replaced.
#include "support/allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

void Count() {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

#if KV_COUNT_BY_SANITIZER_HOOK
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                        void (*free_hook)(const volatile void*));

namespace {
void CountHook(const volatile void*, size_t) { Count(); }
void IgnoreFree(const volatile void*) {}
[[maybe_unused]] const int kHooksInstalled = __sanitizer_install_malloc_and_free_hooks(CountHook, IgnoreFree);
}  // namespace
#else
extern "C" {
void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* p, size_t size);
void __real_free(void* p);

void* __wrap_malloc(size_t size) {
    Count();
    return __real_malloc(size);
}
void* __wrap_calloc(size_t count, size_t size) {
    Count();
    return __real_calloc(count, size);
}
void* __wrap_realloc(void* p, size_t size) {
    Count();
    return __real_realloc(p, size);
}
void __wrap_free(void* p) { __real_free(p); }
}

void* operator new(size_t size) {
    Count();
    void* p = __real_malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { __real_free(p); }
void operator delete[](void* p) noexcept { __real_free(p); }
void operator delete(void* p, size_t) noexcept { __real_free(p); }
void operator delete[](void* p, size_t) noexcept { __real_free(p); }

#endif

AllocationCount::AllocationCount() {
    gAllocations = 0;
    gCounting = true;
}

long AllocationCount::Stop() {
    gCounting = false;
    return gAllocations.load();
}
