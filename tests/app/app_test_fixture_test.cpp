// The fixture's hold on messages: a message whose box is up is taken only once the box
// has been answered, so the answer removes that message and no other; a message posted
// meanwhile stays to be seen.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <string>

#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app_test_fixture.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/settings/alert_queue.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "support/string8_text.h"
#include "support/temp_folder.h"

namespace {

constexpr int kResignQueryItem = 4083;
constexpr int kResignQueryMessage = 545;

using AppTestFixtureTest = AppTest;

TEST_F(AppTestFixtureTest, AStrayMessagePostedWhileATakenBoxIsUpStaysQueued) {
    KovaldiDocument* document = controller().openUntitledDocumentAndDisplay(true, nullptr);
    ASSERT_NE(document, nullptr);
    PostDocumentNoticeWithText(document->tab(), 0, String8("taken"), false);
    delegate().MessageTimerCallback();
    QMessageBox* box = VisibleMessageBox();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->text(), QStringLiteral("taken"));
    // While the fixture waits on the box: a stray message, then the user's answer.
    QTimer::singleShot(0, [box = QPointer<QMessageBox>(box)] {
        PostAlertText(String8("stray"), kAlertWarning, false);
        if (box) box->defaultButton()->click();
    });
    const std::vector<PendingAlert> taken = TakeExpectedAlerts({0});
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(Str(taken[0].text), "taken");
    EXPECT_EQ(VisibleMessageBox(), nullptr) << "taken while its box was still up";
    const std::vector<PendingAlert> stray = TakeExpectedAlerts({0});
    ASSERT_EQ(stray.size(), 1u) << "the stray message went unseen";
    EXPECT_EQ(Str(stray[0].text), "stray");
}

// The fixture answers a question it expects as the user's OK would: Resign... then
// resigns.
TEST_F(AppTestFixtureTest, AnExpectedQuestionIsAnsweredWithOK) {
    struct Case {
        const char* name;
        std::function<void()> answer;
    };
    const Case cases[] = {
        {"taken with its default answer",
         [this] {
             delegate().MessageTimerCallback();
             ASSERT_NE(VisibleMessageBox(), nullptr);
             EXPECT_EQ(TakeExpectedAlerts({kResignQueryMessage}, ShownMessage::kAnswerDefault).size(), 1u);
         }},
        {"an expected message",
         [] {
             ExpectedMessage question(kResignQueryMessage, QString());
             EXPECT_TRUE(question.Wait());
         }},
    };
    TempFolder files;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "game" + std::to_string(n++) + ".sgf";
        KovaldiDocument* document = Open(files.Write(name.c_str(), "(;GM[1]FF[4]SZ[9];B[ee];W[cc])"));
        ASSERT_NE(document, nullptr);
        GamesTab* tab = document->tab();
        Node* last = tab->Record().CurrentNode()->Root();
        while (last->FirstSon() != nullptr) last = last->FirstSon();
        tab->GoToNode(last, true, -1);
        ASSERT_TRUE(ChooseMenuItemIn(document, kResignQueryItem));
        c.answer();
        EXPECT_EQ(VisibleMessageBox(), nullptr);
        String8 result;
        tab->Record().CurrentNode()->Root()->GetText(kIdRE, result);
        EXPECT_EQ(Str(result), "W+R");
        document->setDirty(false);
        document->documentWindow()->close();
        Settle();
    }
}

}  // namespace
