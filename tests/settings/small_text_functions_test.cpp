/*
 * Checks the small text helpers against tables of inputs and expected results, then watches
 * recorded user-interface hooks to see that a busy scope reports true when it is built and false
 * when it ends.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "core/settings/small_text_functions.h"
#include "core/settings/ui_busy_scope.h"
#include "support/recording_hooks.h"

namespace {

TEST(SmallTextFunctions, LabelLetterSuccessors) {
    // In these rows the two successors differ only at the ends of the alphabet: after 'Z' one goes
    // on to 'a' while the other stays, and after 'z' one stays while the other wraps to 'A'.
    struct Case { int c; int next; int nextLowerFirst; };
    const Case cases[] = {
        {'A', 'B', 'B'}, {'Y', 'Z', 'Z'}, {'Z', 'a', 'Z'}, {'a', 'b', 'b'},
        {'z', 'z', 'A'}, {'1', '2', '2'}, {'9', ':', ':'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(char(c.c));
        EXPECT_EQ(NextLabelLetter(c.c), c.next);
        EXPECT_EQ(NextLabelLetterLowerFirst(c.c), c.nextLowerFirst);
    }
}

TEST(SmallTextFunctions, DecimalDigitCount) {
    struct Case { int32_t value; int digits; };
    // A minus sign is not counted, so -5 has one digit, and 0 still has one.
    const Case cases[] = {{0, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {-5, 1}, {2147483647, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(DecimalDigitCount(c.value), c.digits);
    }
}

TEST(SmallTextFunctions, StreamOutputAndSafeLength) {
    std::ostringstream out;
    String8 withZero;
    // The explicit length keeps the zero byte, so the stream must write 3 + 0 + 3 = 6 bytes.
    withZero.AssignChars("a\0b", 3);
    out << String8("Go ") << String8() << withZero;
    EXPECT_EQ(out.str(), std::string("Go a\0b", 6));
    EXPECT_EQ(SafeStrlen(nullptr), 0);
    EXPECT_EQ(SafeStrlen(""), 0);
    // One character in UTF-8, counted as its three bytes.
    EXPECT_EQ(SafeStrlen("\xE7\xA7\x80"), 3);
}

TEST(UIBusyScope, MarksTheInterfaceBusyWhileItLives) {
    {
        UIBusyScope withoutHooks;  // no user-interface hooks: nothing to tell
    }
    RecordingUIHooks ui;
    {
        UIBusyScope busy;
        EXPECT_EQ(ui.busyCalls, std::vector<bool>{true});
    }
    EXPECT_EQ(ui.busyCalls, (std::vector<bool>{true, false}));
}

}  // namespace
