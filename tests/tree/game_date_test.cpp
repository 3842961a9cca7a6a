#include "core/tree/game_date.h"

#include <gtest/gtest.h>

namespace {

// The year is the first run of three or four digits: a day or a month written before it
// is passed over. The dates in words are those of the professional records the shipped
// library is made of.
TEST(GameDate, YearOfDateText) {
    const struct {
        const char* text;
        int year;
    } cases[] = {
        {"1987-05-03", 1987},
        {"ca. 1700", 1700},
        {"15th century", 0},
        {"987", 987},
        {"987-05", 987},
        {"19870503", 0},
        {"12345", 0},
        {"12345 in 1990", 1990},
        {"", 0},
        {"May 1954, Tokyo", 1954},
        {"1995-05-11,12", 1995},
        {"1965-09-08/09/10", 1965},
        {"1976-09-", 1976},
        {"1976/Sep/9,10", 1976},
        {"Sept 8/9, 1965", 1965},
        {"Aug 9/10, 1967", 1967},
        {"June 26/27 1995", 1995},
        {"9/10 October 1996", 1996},
        {"7-8 June 1995", 1995},
        {"11, 12 May 1995", 1995},
        {"10, 11 septembre 1975", 1975},
        {"12/13 May 1997", 1997},
        {"1, 2", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(YearOfDateText(String8(c.text)), c.year);
    }
}

TEST(GameDate, IsoDate) {
    const struct {
        const char* text;
        bool iso;
    } cases[] = {
        {"1987-05-03", true}, {"1987-05-03,04", true}, {"1987-05-031", false}, {"1987-5-03", false},
        {"1987-05-0", false}, {"1987/05/03", false},   {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsIsoDateText(String8(c.text)), c.iso);
    }
}

TEST(GameDate, Normalize) {
    const struct {
        const char* text;
        const char* date;  // null: fails
    } cases[] = {
        {"1987-05-03,04", "1987-05-03"},
        {"1987", "1987-00-00"},
        {"1987-5", "1987-05-00"},
        {"1987-5-3", "1987-05-03"},
        {"1987-13", nullptr},
        {"1987-12-31", "1987-12-31"},
        {"1987-12-32", "1987-12-32"},  // the full form is taken as it stands
        {"1987-1-32", nullptr},
        {"ca. 1700", "1700-00-00"},
        {"987", "0987-00-00"},
        {"15th century", nullptr},
        {"0000", nullptr},
        {"", nullptr},
        {"1987--5", "1987-00-05"},
        {"Sept 8/9, 1965", "1965-00-00"},
        {"11, 12 May 1995", "1995-00-00"},
        {"987-05", "0987-05-00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        String8 out("old");
        EXPECT_EQ(NormalizeDate(String8(c.text), out), c.date != nullptr);
        if (c.date) {
            EXPECT_STREQ(out.Text(), c.date);
        }
    }
}

}  // namespace
