/*
 * Checks that the recording hook objects install themselves in the global hook pointers while they
 * live and that the pointers checked after the scope are null again. In between, the calls go
 * through the globals, as ordinary callers make them.
 */
#include <gtest/gtest.h>

#include "core/base/hooks.h"
#include "support/recording_hooks.h"

TEST(Hooks, DoublesBecomeCurrentAndLeave) {
    EXPECT_EQ(gSystemHooks, nullptr);
    {
        RecordingSystemHooks sys;
        RecordingFileHooks files;
        RecordingUIHooks ui;
        RecordingTextHooks text;
        EXPECT_EQ(gSystemHooks, &sys);
        EXPECT_EQ(gFileHooks, &files);
        EXPECT_EQ(gUIHooks, &ui);
        EXPECT_EQ(gTextHooks, &text);

        EXPECT_EQ(gSystemHooks->GetIntSetting("Missing", 7), 7);
        gSystemHooks->SetIntSetting("Size", 19);
        EXPECT_EQ(gSystemHooks->GetIntSetting("Size", 7), 19);
        gSystemHooks->RemoveSetting("Size");
        EXPECT_EQ(gSystemHooks->GetIntSetting("Size", 7), 7);
        // Two entries, for the set and the removal; the four reads are not logged.
        ASSERT_EQ(sys.log.size(), 2u);
        EXPECT_EQ(sys.log[0], "set Size=19");

        String8 version;
        bool beta = true;
        sys.version = "3.1.2.1";
        gSystemHooks->GetAppVersion(version, beta);
        EXPECT_TRUE(beta);
        // Three parts instead of four turn the beta flag off.
        sys.version = "3.1.2";
        gSystemHooks->GetAppVersion(version, beta);
        EXPECT_FALSE(beta);
        EXPECT_EQ(gUIHooks->GetScreenRect().width, 480);
    }
    EXPECT_EQ(gSystemHooks, nullptr);
    EXPECT_EQ(gTextHooks, nullptr);
}
