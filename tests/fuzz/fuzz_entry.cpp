// The libFuzzer entry of one target: its check is named by KV_FUZZ_CHECK at compile time.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "fuzz/fuzz_check.h"

std::string KV_FUZZ_CHECK(std::string_view input);

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnsureFuzzCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string failure = KV_FUZZ_CHECK(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!failure.empty()) {
        std::fprintf(stderr, "fuzz check failed: %s\n", failure.c_str());
        __builtin_trap();
    }
    return 0;
}
