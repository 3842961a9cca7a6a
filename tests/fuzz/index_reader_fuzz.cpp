// libFuzzer target of the game-index and move-list readers (see
// tests/collection/index_input_check.h): arbitrary bytes are read as an index file and as
// a move list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "collection/index_input_check.h"
#include "core/settings/game_info_dictionary.h"
#include "record/record_core.h"

namespace {

std::string gScratch;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static RecordCore core;
    EnsureGameInfoStore();
    char pattern[] = "/tmp/kv-index-fuzz-XXXXXX";
    int fd = mkstemp(pattern);
    if (fd >= 0) close(fd);
    gScratch = pattern;
    std::atexit([] { unlink(gScratch.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!CheckIndexInput(data, size, gScratch)) __builtin_trap();
    return 0;
}
