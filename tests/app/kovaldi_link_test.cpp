// Links of the application's scheme come from any local program: only the narrow form
// passes, each part decoded once.
#include <gtest/gtest.h>

#include <string>

#include "app/kovaldi_link.h"

namespace {

// The text is a std::string because the two length cases are built at run time. A null query means
// the parsed query is not compared, and a refused link expects every part empty.
struct LinkCase {
    const char* name;
    std::string text;
    bool accepted;
    const char* host;
    const char* query;
    const char* fragment;
};

TEST(KovaldiLink, ParsesOnlyTheNarrowForm) {
    const LinkCase cases[] = {
        {"filter and move", "kovaldi://games?Tokyo%20Cup#12", true, "games", "Tokyo Cup", "12"},
        {"problems without parts", "kovaldi://problems", true, "problems", "", ""},
        {"empty path allowed", "kovaldi://games/?Honinbo", true, "games", "Honinbo", ""},
        {"encoded hash splits after decoding", "kovaldi://games?Meijin%2317", true, "games", "Meijin", "17"},
        {"a game's name keeps its encoded hash", "kovaldi://games?id==Meijin%2317", true, "games", "id==Meijin#17", ""},
        {"a game's name and a move", "kovaldi://games?id==A%7CB%23%25#5", true, "games", "id==A|B#%", "5"},
        {"decoded once only", "kovaldi://games?100%2525", true, "games", "100%25", ""},
        {"utf-8 filter", "kovaldi://games?%E6%9C%AC%E5%9B%A0%E5%9D%8A", true, "games", "\xE6\x9C\xAC\xE5\x9B\xA0\xE5\x9D\x8A", ""},
        {"scheme in capitals", "KOVALDI://games?x", false, "", "", ""},
        {"other scheme", "http://games?x", false, "", "", ""},
        {"unknown host", "kovaldi://library?x", false, "", "", ""},
        {"host with a path", "kovaldi://games/etc/passwd", false, "", "", ""},
        {"control character", "kovaldi://games?a%0Ab", false, "", "", ""},
        {"broken escape", "kovaldi://games?a%2", false, "", "", ""},
        {"invalid utf-8", "kovaldi://games?%C3%28", false, "", "", ""},
        {"fragment not a number", "kovaldi://games?x#12;rm", false, "", "", ""},
        {"fragment too long", "kovaldi://games?x#123456", false, "", "", ""},
        {"at the length limit", "kovaldi://games?" + std::string(kMaxLinkLength - 16, 'a'), true, "games",
         nullptr, ""},
        {"over the length limit", "kovaldi://games?" + std::string(kMaxLinkLength - 15, 'a'), false, "", "", ""},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new link for each case, so that no part left by an earlier case can satisfy the
        // checks.
        KovaldiLink link;
        EXPECT_EQ(ParseKovaldiLink(c.text, link), c.accepted);
        EXPECT_STREQ(link.host.c_str(), c.host);
        if (c.query != nullptr) EXPECT_STREQ(link.query.c_str(), c.query);
        EXPECT_STREQ(link.fragment.c_str(), c.fragment);
        // The expected scheme follows from the verdict, so a refused text must leave this part
        // empty too.
        EXPECT_STREQ(link.scheme.c_str(), c.accepted ? "kovaldi" : "");
    }
}

// The scheme counts only at the very start of the text: with ./ before it the same text is a file
// name.
TEST(KovaldiLink, TellsLinksFromFileNames) {
    EXPECT_TRUE(LooksLikeKovaldiLink("kovaldi://games"));
    EXPECT_FALSE(LooksLikeKovaldiLink("game.sgf"));
    EXPECT_FALSE(LooksLikeKovaldiLink("./kovaldi://games"));
}

}  // namespace
