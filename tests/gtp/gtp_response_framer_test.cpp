/*
 * Raw engine output goes to a framer in chosen chunks, and the tests compare the blocks it cuts,
 * its verdict on text still pending and its state after too much output. A framer keeps unfinished
 * text from one call to the next, so each row builds its own. Reading a block is tested apart:
 * those rows hand blocks, without the empty line that ends them, straight to parseSuccessResponse.
 */
#include "core/gtp/gtp_response_framer.h"

#include <gtest/gtest.h>

namespace {

struct FramingCase {
    const char* name;
    std::vector<std::string> chunks;
    std::vector<std::string> blocks;
};

TEST(GtpResponseFramer, CutsOutputIntoBlocks) {
    // A chunk may end inside a line or a character: \xC3 has to be held until \xA9 arrives. One
    // literal is broken before its b because a hex escape takes in every hex digit after it, so
    // \xFFb would be a single escape.
    const FramingCase cases[] = {
        {"reply in three chunks with CR LF", {"=1 GNU", " Go\r\n", "\r\n"}, {"=1 GNU Go"}},
        {"two replies in one chunk", {"=1 a\n\n=2 b\n\n"}, {"=1 a", "=2 b"}},
        {"leading empty block", {"\n\n=1 x\n\n"}, {"", "=1 x"}},
        {"tab becomes a blank", {"=1\ta\n\n"}, {"=1 a"}},
        {"character split across chunks", {"=1 \xC3", "\xA9\n\n"}, {"=1 \xC3\xA9"}},
        {"invalid byte kept as replacement", {"=1 a\xFF" "b\n\n"}, {"=1 a\xEF\xBF\xBD" "b"}},
        {"unfinished block waits", {"=1 a\n"}, {}},
    };
    for (const FramingCase& c : cases) {
        SCOPED_TRACE(c.name);
        GtpResponseFramer framer;
        std::vector<std::string> blocks;
        for (const std::string& chunk : c.chunks) {
            for (std::string& b : framer.processResponseText(chunk)) blocks.push_back(std::move(b));
        }
        EXPECT_EQ(blocks, c.blocks);
    }
}

// Empty lines may come before a reply; any other line that does not begin with "=" or
// "?" is no reply, known as soon as its first character that is not a blank arrives.
TEST(GtpResponseFramer, KnowsOutputThatCannotBeginAReply) {
    struct Case {
        const char* output;
        bool noReply;
    };
    // A blank before the "=" already rules a reply out. In the last row the finished block is
    // taken out first, so only "noise" is judged.
    const Case cases[] = {
        {"", false},           {"\n\n\n", false},   {"   ", false},       {"=", false},
        {"?3 cannot", false},  {"\n=1 C3", false},   {"\n \n\n?2", false}, {"t", true},
        {"thinking\n", true}, {" =1 C3", true},     {"  \n  x", true},    {"=1 C3\n\nnoise", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.output)));
        GtpResponseFramer framer;
        (void)framer.processResponseText(c.output);
        EXPECT_EQ(framer.pendingIsNoReply(), c.noReply);
    }
}

TEST(GtpResponseFramer, OverlongOutputIsAnError) {
    GtpResponseFramer framer;
    // Without a line end no block is finished and the text piles up. Sixteen chunks make 1 MiB, so
    // the overflow has to show by the seventeenth.
    const std::string chunk(64 * 1024, 'x');
    for (int i = 0; i < 17 && !framer.overflowed(); ++i) (void)framer.processResponseText(chunk);
    EXPECT_TRUE(framer.overflowed());
    EXPECT_TRUE(framer.responseText().empty());
}

struct ParseCase {
    const char* name;
    const char* block;
    GtpBlockKind kind;
    bool hasID;
    int64_t id;
    const char* text;
};

TEST(GtpResponseParse, ReadsOneBlock) {
    // A line break inside a block becomes one blank, but "#" drops the rest of the block, later
    // lines included.
    const ParseCase cases[] = {
        {"success with id", "=7 pass", GtpBlockKind::success, true, 7, "pass"},
        {"two lines joined", "=3 A1 B2\nC3", GtpBlockKind::success, true, 3, "A1 B2 C3"},
        {"comment to block end", "=2 D4 # thinking\nmore", GtpBlockKind::success, true, 2, "D4"},
        {"id alone", "=5", GtpBlockKind::success, true, 5, ""},
        {"no id while ids are sent", "= pass", GtpBlockKind::success, false, 0, ""},
        {"failure message", "?4 cannot undo", GtpBlockKind::failure, true, 4, "cannot undo"},
        {"not a reply", "hello", GtpBlockKind::notAReply, false, 0, ""},
        {"empty block", "", GtpBlockKind::notAReply, false, 0, ""},
        {"trailing blanks", "=9 C3   ", GtpBlockKind::success, true, 9, "C3"},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const GtpParsedReply r = parseSuccessResponse(c.block, true);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.hasID, c.hasID);
        if (c.hasID) EXPECT_EQ(r.id, c.id);
        EXPECT_EQ(r.text, c.text);
    }
}

}  // namespace
