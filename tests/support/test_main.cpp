// Entry point of every test binary: gives the environment the tests expect when the
// binary is run by hand rather than by CTest, then runs GoogleTest.
#include <cstdlib>

#include <gtest/gtest.h>

#include "support/test_folders.h"

int main(int argc, char** argv) {
    setenv("KOVALDI_RESOURCES", TestResourcesFolder(), 0);
    setenv("KV_TEST_DATA", TestDataFolder(), 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("FONTCONFIG_FILE", TestFontsConfigFile(), 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
