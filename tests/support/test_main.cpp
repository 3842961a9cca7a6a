// Entry point of every test binary: gives the environment the tests expect when the
// binary is run by hand rather than by CTest, then runs GoogleTest.
#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    setenv("KOVALDI_RESOURCES", KV_SOURCE_RESOURCES, 0);
    setenv("KV_TEST_DATA", KV_TEST_DATA_DIR, 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
