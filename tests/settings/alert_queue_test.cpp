/*
 * Checks the queue of alerts that wait to be shown. The queue is reached through free functions
 * and shared by all callers, so each test starts and ends with it empty. A post function appends
 * an alert, TakeNextAlert marks the oldest one as shown and copies it out, and RemoveFirstAlert or
 * RemoveAlert takes it off. While one alert is shown TakeNextAlert answers false, so the next one
 * has to wait for that removal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/settings/alert_queue.h"
#include "support/string8_text.h"

namespace {

// Clearing on both sides keeps alerts of earlier code out of these tests, and alerts of these
// tests out of later ones.
class AlertQueueTest : public ::testing::Test {
protected:
    void SetUp() override { ClearAlerts(); }
    void TearDown() override { ClearAlerts(); }

    // Takes and removes every waiting alert, oldest first.
    std::vector<PendingAlert> Drain() {
        std::vector<PendingAlert> alerts;
        PendingAlert alert;
        // TakeNextAlert only marks the alert, so without the removal the loop would end after the
        // first one. For the same reason Drain returns an empty list if an alert is already on the
        // screen; remove that one before calling it.
        while (TakeNextAlert(alert)) {
            alerts.push_back(alert);
            RemoveFirstAlert();
        }
        return alerts;
    }
};

// Ids 1001 to 1012 fill the queue and 1013 is dropped. Removing 1001 leaves eleven, so 2000 fits
// in as the twelfth: rest[10] is 1012 and rest[11] is 2000.
TEST_F(AlertQueueTest, AtMostTwelveWait) {
    for (int i = 1; i <= 13; ++i) PostAlert(1000 + i, kAlertInformation, true);
    PendingAlert alert;
    ASSERT_TRUE(TakeNextAlert(alert));
    EXPECT_EQ(alert.textId, 1001);
    RemoveFirstAlert();
    PostAlert(2000, kAlertInformation, true);
    std::vector<PendingAlert> rest = Drain();
    ASSERT_EQ(rest.size(), 12u);
    EXPECT_EQ(rest[10].textId, 1012) << "the 13th was not dropped";
    EXPECT_EQ(rest[11].textId, 2000);
}

TEST_F(AlertQueueTest, DuplicatesAreDroppedByIdTextAndKind) {
    struct Case { const char* name; int textId; const char* text; int kind; bool drop; bool queued; };
    const Case cases[] = {
        {"same as the waiting one", 607, "x", kAlertError, true, false},
        {"same, duplicates allowed", 607, "x", kAlertError, false, true},
        {"another kind", 607, "x", kAlertWarning, true, true},
        {"another text", 607, "y", kAlertError, true, true},
        {"another id", 608, "x", kAlertError, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearAlerts();
        PostAlertWithText(607, String8("x"), kAlertError, true);
        PendingAlert shown;
        ASSERT_TRUE(TakeNextAlert(shown));  // on the screen, and still counts
        PostAlertWithText(c.textId, String8(c.text), c.kind, c.drop);
        // With the shown alert gone, whatever TakeNextAlert finds next can only be the second
        // post; finding nothing means it was dropped as a duplicate.
        RemoveFirstAlert();
        PendingAlert next;
        EXPECT_EQ(TakeNextAlert(next), c.queued);
    }
}

TEST_F(AlertQueueTest, OneAlertOnTheScreenAtATime) {
    PendingAlert alert;
    EXPECT_FALSE(GetShownAlert(alert));
    EXPECT_FALSE(TakeNextAlert(alert));
    PostAlertText(String8("first"), kAlertInformation, true);
    PostAlertText(String8("second"), kAlertInformation, true);
    EXPECT_FALSE(GetShownAlert(alert));
    ASSERT_TRUE(TakeNextAlert(alert));
    EXPECT_TRUE(alert.shown);
    EXPECT_EQ(Str(alert.text), "first");
    // The first alert is still on the screen, so the second is held back although it is waiting.
    EXPECT_FALSE(TakeNextAlert(alert));
    PendingAlert again;
    ASSERT_TRUE(GetShownAlert(again));
    EXPECT_EQ(Str(again.text), "first");
    RemoveFirstAlert();
    ASSERT_TRUE(TakeNextAlert(alert));
    EXPECT_EQ(Str(alert.text), "second");
    RemoveFirstAlert();
    RemoveFirstAlert();  // on the empty queue
    EXPECT_FALSE(TakeNextAlert(alert));
}

// Whoever showed an alert removes it by its id: that alert goes and no other, wherever
// the queue has moved meanwhile.
TEST_F(AlertQueueTest, RemovingByIdTakesOutThatAlertOnly) {
    // Posting with the duplicate check off makes sure that an entry is added even for a repeated
    // text, so LastAlertId names the new alert.
    auto post = [](const char* text) {
        PostAlertText(String8(text), kAlertInformation, false);
        return LastAlertId();
    };
    // Takes the oldest alert, so the id must belong to that one and nothing else may be on the
    // screen yet.
    auto show = [](uint64_t id) {
        PendingAlert shown;
        EXPECT_TRUE(TakeNextAlert(shown));
        EXPECT_EQ(shown.id, id) << "the alert shown is not the one queued";
    };
    struct Case {
        const char* name;
        std::function<uint64_t()> arrange;  // answers the id to remove
        bool removed;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"the shown one, a later one behind it",
         [&] {
             const uint64_t shown = post("shown");
             show(shown);
             post("later");
             return shown;
         },
         true, {"later"}},
        {"the shown one, already taken out by another",
         [&] {
             const uint64_t shown = post("shown");
             show(shown);
             RemoveFirstAlert();
             post("stray");
             return shown;
         },
         false, {"stray"}},
        {"one waiting between two",
         [&] {
             post("first");
             const uint64_t middle = post("middle");
             post("last");
             return middle;
         },
         true, {"first", "last"}},
        {"an equal one queued again after it went",
         [&] {
             const uint64_t gone = post("again");
             RemoveAlert(gone);
             post("again");
             return gone;
         },
         false, {"again"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearAlerts();
        // The posts happen inside arrange, not while the table is built, so each case fills a
        // queue that was cleared just before.
        const uint64_t id = c.arrange();
        EXPECT_EQ(RemoveAlert(id), c.removed);
        PendingAlert gone;
        // The id finds nothing now, whether RemoveAlert took the alert out or it had gone before.
        // An equal alert queued later has an id of its own and does not answer to the old one.
        EXPECT_FALSE(GetAlert(id, gone));
        std::vector<std::string> left;
        for (const PendingAlert& a : Drain()) left.push_back(Str(a.text));
        EXPECT_EQ(left, c.left);
    }
}

TEST_F(AlertQueueTest, DocumentQuestionsCarryTheirTabAndValue) {
    // An invented address: the test only compares it and never reads a tab through it.
    GamesTab* tab = reinterpret_cast<GamesTab*>(0x1000);
    PostDocumentAlertKind2(tab, 310, String8("game.sgf"), 42, true);
    // Same id and text as the first question but another kind, so it is queued.
    PostDocumentAlertKind3(tab, 310, String8("game.sgf"), 43, true);
    PostDocumentAlertKind2(nullptr, 310, String8("game.sgf"), 44, true);  // duplicate of the first
    std::vector<PendingAlert> alerts = Drain();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].kind, kAlertDocumentQuestion);
    EXPECT_EQ(alerts[0].document, tab);
    EXPECT_EQ(alerts[0].value, 42);
    EXPECT_EQ(alerts[1].kind, kAlertDocumentQuestionKind3);
    EXPECT_EQ(alerts[1].value, 43);
}

// PostAlert leaves the text empty and PostAlertText leaves the id at 0, so code that shows an
// alert has to cope with either one missing.
TEST_F(AlertQueueTest, PlainAlertsHaveNoDocument) {
    PostAlert(5, kAlertWarning, true);
    PostAlertWithText(6, String8("detail"), kAlertInformation, true);
    PostAlertText(String8("message"), kAlertError, true);
    std::vector<PendingAlert> alerts = Drain();
    ASSERT_EQ(alerts.size(), 3u);
    EXPECT_EQ(alerts[0].textId, 5);
    EXPECT_TRUE(alerts[0].text.IsEmpty());
    EXPECT_EQ(Str(alerts[1].text), "detail");
    EXPECT_EQ(alerts[2].textId, 0);
    EXPECT_EQ(alerts[2].kind, kAlertError);
    for (const PendingAlert& a : alerts) {
        EXPECT_EQ(a.document, nullptr);
        EXPECT_EQ(a.value, 0);
    }
}

// The folder is cut off at the last separator, slash or backslash, so "mixed\\dir/file.cpp"
// becomes "file.cpp". A path that ends in a separator has no name behind it and is kept whole. The
// line number is printed as unsigned: 4000000000 does not fit a signed 32-bit int.
TEST_F(AlertQueueTest, ErrorReportsNameFileLineAndMessage) {
    struct Case { const char* path; unsigned line; const char* text; };
    const Case cases[] = {
        {"/work/src/core/tree/node.cpp", 120, "node.cpp(120) ExecuteNode"},
        {"C:\\src\\kvcore\\kvgame.cpp", 7, "kvgame.cpp(7) ExecuteNode"},
        {"mixed\\dir/file.cpp", 1, "file.cpp(1) ExecuteNode"},
        {"plain.cpp", 4000000000u, "plain.cpp(4000000000) ExecuteNode"},
        {"ends/with/", 3, "ends/with/(3) ExecuteNode"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ClearAlerts();
        ReportError(0, "ExecuteNode", c.path, c.line);
        // Equal to the report before it, so it is dropped as a duplicate.
        ReportError(0, "ExecuteNode", c.path, c.line);
        // A first argument of 1 posts nothing, which leaves one alert from the three calls.
        ReportError(1, "Quiet", c.path, c.line);
        std::vector<PendingAlert> alerts = Drain();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].kind, kAlertErrorReport);
        EXPECT_EQ(alerts[0].textId, 0);
        EXPECT_EQ(Str(alerts[0].text), c.text);
    }
}

TEST_F(AlertQueueTest, EqualityIgnoresDocumentAndValue) {
    PendingAlert a;
    a.textId = 3;
    a.text.AssignText("t");
    a.kind = 2;
    PendingAlert b = a;
    b.value = 9;
    // The shown flag does not count either. That fits the duplicate rule, where an alert on the
    // screen still blocks an equal one.
    b.shown = true;
    b.document = reinterpret_cast<GamesTab*>(0x10);
    EXPECT_TRUE(a == b);
    b.kind = 3;
    EXPECT_FALSE(a == b);
}

TEST_F(AlertQueueTest, ModuleExitEmptiesTheQueue) {
    EXPECT_TRUE(LanguageModuleInit());
    // Left waiting, so that only the module exit can have removed it.
    PostAlert(1, kAlertInformation, true);
    LanguageModuleExit();
    PendingAlert alert;
    EXPECT_FALSE(TakeNextAlert(alert));
}

}  // namespace
