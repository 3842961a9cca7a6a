#pragma once
// Names a test that runs on and on. The test binaries run with --gtest_brief under CTest,
// which prints nothing for a test that hangs until CTest kills the binary at its time-out;
// this says on standard error which test it was.

// Starts watching the tests of this run; a test still running after `seconds` is named,
// and again each time as long again has passed. Call once, before RUN_ALL_TESTS.
void WatchForHangingTests(int seconds);
// Ends the watching; call after RUN_ALL_TESTS.
void StopWatchingTests();
