// The prisoner texts of the player bar's stones, by command id, on a board with captures.

#include "command/command_fixture.h"
#include "core/command/prisoners_command.h"
#include "core/tree/step_direction.h"

namespace {

using PrisonersTest = CommandTest;

// Black takes two white stones, White one black stone.
constexpr const char* kTwoToOne =
    "(;GM[1]FF[4]SZ[9];B[ai];W[bi];B[ba];W[ah];B[ha];W[aa];B[ab];W[ia];B[ib])";

TEST_F(PrisonersTest, CountsAndDifferences) {
    struct Case {
        const char* name;
        int id;
        int showDiff;
        const char* expected;
    };
    const Case cases[] = {
        {"black's count", 4280, 0, "2"},     {"white's count", 4281, 0, "1"},
        {"black leads", 4944, 1, "+1"},      {"white behind", 4945, 1, ""},
    };
    ProbeTab* tab = NewTab();
    Load(tab, kTwoToOne);
    tab->Record().SelectNode(tab->Record().CurrentNode()->Step(kStepEndOfMainLine), true, -1);
    ASSERT_EQ(tab->Board().numCaptured[0], 2);
    ASSERT_EQ(tab->Board().numCaptured[1], 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetIntOption(229, c.showDiff);
        String8 text;
        ASSERT_TRUE(ui->CommandTextForId(c.id, tab, text));
        EXPECT_EQ(std::string(text.Text()), c.expected);
    }
    SetIntOption(229, 0);
}

TEST_F(PrisonersTest, NothingCapturedOrEqualShowsNothing) {
    ProbeTab* tab = NewTab();
    Load(tab, "(;GM[1]FF[4]SZ[9];B[ee];W[cc])");
    for (int diff : {0, 1}) {
        SetIntOption(229, diff);
        for (int color : {1, 2}) {
            PrisonersCmd command(tab, 0, color);
            String8 text("x");
            command.GetText(true, text);
            EXPECT_STREQ(text.Text(), "") << "diff " << diff << " colour " << color;
            EXPECT_FALSE(command.Perform());
        }
    }
    SetIntOption(229, 0);
    // Without a tab there is no board to count on.
    PrisonersCmd untabbed(nullptr, 0, 1);
    String8 text;
    untabbed.GetText(true, text);
    EXPECT_STREQ(text.Text(), "");
}

}  // namespace
