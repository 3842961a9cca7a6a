// Entry point of every test binary: gives the environment the tests expect when the
// binary is run by hand rather than by CTest, then runs GoogleTest.
#include <cstdlib>

#include <gtest/gtest.h>

#include "support/test_folders.h"
#include "support/test_watchdog.h"

int main(int argc, char** argv) {
    setenv("KOVALDI_RESOURCES", TestResourcesFolder(), 0);
    setenv("KV_TEST_DATA", TestDataFolder(), 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("FONTCONFIG_FILE", TestFontsConfigFile(), 0);
    testing::InitGoogleTest(&argc, argv);
    const char* watch = std::getenv("KV_TEST_WATCH_SECONDS");
    WatchForHangingTests(watch != nullptr ? std::atoi(watch) : 120);
    int result = RUN_ALL_TESTS();
    StopWatchingTests();
    return result;
}
