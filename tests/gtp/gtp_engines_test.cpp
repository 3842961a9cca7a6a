/*
 * Checks how engine settings survive storage and how an engine's test result is reported. One test
 * writes raw tab-separated records into option slots, then loads, saves and rereads them; the
 * other points testEngine at a missing program, a plain file and GNU Go, and compares the status
 * and name it leaves behind. The fixture installs the child-process launcher before each test and
 * clears it afterwards.
 */
#include "core/gtp/gtp_engines.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "core/gtp/gtp_connection.h"
#include "core/settings/option_ids.h"
#include "platform/gtp_child_process.h"
#include "settings/options_fixture.h"

namespace {

class GtpEnginesTest : public OptionsTest {
protected:
    void SetUp() override {
        OptionsTest::SetUp();
        setDefaultGtpLauncher(launchGtpChildProcess);
    }
    void TearDown() override { setDefaultGtpLauncher({}); }
    static void store(int slot, const char* text) { SetStringOption(kOptGTPEngine0 + slot, String8(text)); }
};

TEST_F(GtpEnginesTest, StoredForm) {
    store(0, "GNU Go\t/usr/games/gnugo\t");
    store(1, "Four\t/bin/x\t-a\textra");
    store(2, "Short\t/bin/x");
    const auto empty = GTPEngineUserDefaults::loadEngine(0);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->commandLine, "");
    const auto four = GTPEngineUserDefaults::loadEngine(1);
    ASSERT_TRUE(four);
    EXPECT_EQ(four->commandLine, "-a");
    GTPEngineUserDefaults::saveEngine(1, *four);
    String8 saved;
    CopyStringOption(kOptGTPEngine0 + 1, saved);
    EXPECT_STREQ(saved.Text(), "Four\t/bin/x\t-a");
    // A record needs its second tab even when the command line is empty: slot 0 ends in one and
    // loads, slot 2 stops after two fields and does not, so it counts as free.
    EXPECT_FALSE(GTPEngineUserDefaults::loadEngine(2));
    EXPECT_EQ(GTPEngineUserDefaults::firstFreeIndex(), 2);
    // Separators typed into a field do not break the layout.
    GTPEngineUserDefaults::saveEngine(2, {"A\tB", "/bin/x\n", "--mode\rgtp", "not stored"});
    const auto blanked = GTPEngineUserDefaults::loadEngine(2);
    ASSERT_TRUE(blanked);
    EXPECT_EQ(blanked->name, "A B");
    EXPECT_EQ(blanked->executable, "/bin/x ");
    EXPECT_EQ(blanked->commandLine, "--mode gtp");
    EXPECT_EQ(blanked->status, "");
    for (int slot = 0; slot < kGTPEngineSlots; ++slot) store(slot, "n\t/bin/x\t");
    // With a loadable record in every slot the result is empty, not an index past the last slot.
    EXPECT_FALSE(GTPEngineUserDefaults::firstFreeIndex());
}

TEST_F(GtpEnginesTest, EngineTestStatus) {
    const std::string data = std::string(std::getenv("KV_TEST_DATA")) + "/gtp_engines/";
    struct Case {
        const char* name;
        std::string executable;
        const char* commandLine;
        bool ok;
        const char* status;
    };
    const Case cases[] = {
        {"missing", "/nonexistent/app", "", false, "\u274C App not found"},
        {"not executable", data + "not_executable.txt", "", false, "\u274C App not executable"},
        {"GNU Go, doubled blank", "/usr/games/gnugo", "--mode  gtp", true, "\u2705 GNU Go 3.8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Name and status start empty, so a failed test must write the status yet leave the name
        // alone.
        GTPEngineData engine{"", c.executable, c.commandLine, ""};
        EXPECT_EQ(testEngine(engine), c.ok);
        EXPECT_EQ(engine.status, c.status);
        EXPECT_EQ(engine.name, c.ok ? "GNU Go 3.8" : "");
    }
}

}  // namespace
