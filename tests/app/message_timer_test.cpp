// Core messages become alerts one at a time: a sheet on the document's window when the
// message names a tab with a document, otherwise an alert the whole application waits
// for; the next message shows only after the first was answered.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>

#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app_test_fixture.h"
#include "core/base/string8.h"
#include "core/command/games_tab.h"
#include "core/command/global_data.h"
#include "core/settings/alert_queue.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"

namespace {

using MessageTimerTest = AppTest;

// The question of the width limit: OK stores the value, Cancel its negative.
constexpr int kMaxWidthQuestion = 507;

QStringList ButtonTexts(QMessageBox* box) {
    QStringList texts;
    for (QAbstractButton* button : box->buttons()) texts << button->text();
    return texts;
}

TEST_F(MessageTimerTest, AlertButtonsTextAndStyle) {
    struct Case {
        const char* name;
        int textId;
        const char* extra;
        int kind;
        const char* buttons;
        QMessageBox::Icon icon;
    };
    const String8 text607 = GetLangText(607);
    const Case cases[] = {
        {"information", 607, "", kAlertInformation, "OK", QMessageBox::Information},
        {"error", 607, "", kAlertError, "OK", QMessageBox::Critical},
        {"warning", 607, "", kAlertWarning, "OK", QMessageBox::Warning},
        {"question", 607, "", kAlertDocumentQuestion, "OK Cancel", QMessageBox::Information},
        {"question kind 3", 607, "", kAlertDocumentQuestionKind3, "OK Cancel", QMessageBox::Information},
        {"merge", 578, "", kAlertDocumentQuestion, "Merge Cancel", QMessageBox::Information},
        {"text only", 0, "only this", kAlertInformation, "OK", QMessageBox::Information},
        {"text and extra", 607, "file.sgf", kAlertErrorReport, "OK", QMessageBox::Information},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PendingAlert alert;
        alert.textId = c.textId;
        alert.text.AssignText(c.extra);
        alert.kind = c.kind;
        std::unique_ptr<QMessageBox> box(KovaldiAppDelegate::MakeAlert(alert, nullptr));
        EXPECT_EQ(ButtonTexts(box.get()).join(QLatin1Char(' ')).toStdString(), c.buttons);
        EXPECT_EQ(box->icon(), c.icon);
        std::string expected = c.textId != 0 ? GetLangText(c.textId).c_str() : "";
        if (*c.extra != 0) expected += (expected.empty() ? "" : "\n") + std::string(c.extra);
        EXPECT_EQ(box->text().toStdString(), expected);
    }
}

TEST_F(MessageTimerTest, OneSheetAtATimeAndTheAnswerGoesToTheDocument) {
    KovaldiDocument* document = controller().openUntitledDocumentAndDisplay(true, nullptr);
    ASSERT_NE(document, nullptr);
    String8 first, second;
    first.AssignText("first");
    second.AssignText("second");
    PostDocumentAlertKind2(document->tab(), 0, first, 0, false);
    PostDocumentAlertKind2(document->tab(), 0, second, 0, false);

    delegate().MessageTimerCallback();
    QMessageBox* box = VisibleMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("first"));
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_EQ(box->parentWidget(), document->documentWindow());
    // Later ticks find the head on screen and show nothing more.
    delegate().MessageTimerCallback();
    delegate().MessageTimerCallback();
    int shown = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox*>(widget) && widget->isVisible()) ++shown;
    }
    EXPECT_EQ(shown, 1);

    PendingAlert head;
    ASSERT_TRUE(GetShownAlert(head));
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == QStringLiteral("Cancel")) button->click();
    }
    Settle();
    EXPECT_FALSE(GetShownAlert(head)) << "the answered message left the queue";

    delegate().MessageTimerCallback();
    box = VisibleMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("second"));
    box->buttons().first()->click();
    Settle();
    PendingAlert none;
    EXPECT_FALSE(TakeNextAlert(none));
}

// The core can let go of the message on the screen (its queue emptied) and ask another
// question meanwhile: the first sheet's answer must neither answer the second question
// nor take it out of the queue.
TEST_F(MessageTimerTest, ASheetsAnswerGoesToItsOwnMessageOnly) {
    KovaldiDocument* document = controller().openUntitledDocumentAndDisplay(true, nullptr);
    ASSERT_NE(document, nullptr);
    PostDocumentNoticeWithText(document->tab(), 0, String8("first"), false);
    delegate().MessageTimerCallback();
    QMessageBox* first = VisibleMessageBox();
    ASSERT_NE(first, nullptr);
    ClearAlerts();
    PostDocumentAlertKind2(document->tab(), kMaxWidthQuestion, String8(), 7, false);
    delegate().MessageTimerCallback();
    QMessageBox* second = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box != nullptr && box != first && box->isVisible()) second = box;
    }
    ASSERT_NE(second, nullptr);
    const int before = GetIntOption(kOptMaxWidth);
    first->defaultButton()->click();
    Settle();
    EXPECT_EQ(GetIntOption(kOptMaxWidth), before) << "the first sheet's OK answered the second question";
    PendingAlert shown;
    ASSERT_TRUE(GetShownAlert(shown)) << "the second question left the queue with the first sheet";
    EXPECT_EQ(shown.textId, kMaxWidthQuestion);
    for (QAbstractButton* button : second->buttons()) {
        if (second->buttonRole(button) == QMessageBox::RejectRole) button->click();
    }
    Settle();
    EXPECT_EQ(GetIntOption(kOptMaxWidth), -7) << "the second question's own answer";
    EXPECT_EQ(CountAlerts(), 0);
}

// The same for a message the whole application waits on: its answer removes it alone.
TEST_F(MessageTimerTest, AnAlertsAnswerRemovesOnlyItsOwnMessage) {
    PostAlertText(String8("first"), kAlertInformation, false);
    bool answered = false;
    QTimer::singleShot(0, [&answered] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        ClearAlerts();
        PostAlertText(String8("posted meanwhile"), kAlertWarning, false);
        box->defaultButton()->click();
        answered = true;
    });
    delegate().MessageTimerCallback();
    ASSERT_TRUE(answered);
    const std::vector<PendingAlert> left = TakeExpectedAlerts({0});
    ASSERT_EQ(left.size(), 1u) << "the message posted meanwhile went with the answer";
    EXPECT_STREQ(left[0].text.Text(), "posted meanwhile");
}

TEST_F(MessageTimerTest, AMessageForATabWithoutDocumentWaitsForTheUserNotForAWindow) {
    // A tab no document shows: the alert must not wait on a window that does not exist.
    GamesTab* orphan = GameTabs::CreateTab(0);
    ASSERT_NE(orphan, nullptr);
    String8 text;
    text.AssignText("orphan");
    PostDocumentAlertKind2(orphan, 0, text, 0, false);
    bool seen = false;
    QTimer::singleShot(0, [&seen] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) return;
        seen = box->text() == QStringLiteral("orphan") && box->windowModality() == Qt::ApplicationModal;
        box->buttons().first()->click();
    });
    delegate().MessageTimerCallback();
    EXPECT_TRUE(seen);
    PendingAlert none;
    EXPECT_FALSE(TakeNextAlert(none)) << "the queue moved on";
    delete orphan;
}

TEST_F(MessageTimerTest, TheTimerSkipsTicksWhileAModalLoopRuns) {
    delegate().startTimer();
    EXPECT_TRUE(delegate().timerRunning());
    PostAlertText(String8("queued"), kAlertInformation, false);
    // An application-modal window is up: the tick must not stack a second loop on it.
    QMessageBox blocker(QMessageBox::Information, QString(), QStringLiteral("busy"), QMessageBox::Ok);
    blocker.setWindowModality(Qt::ApplicationModal);
    blocker.show();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 600) QApplication::processEvents(QEventLoop::AllEvents, 50);
    PendingAlert head;
    EXPECT_FALSE(GetShownAlert(head)) << "no tick showed the message meanwhile";
    blocker.close();
    // Once the window is gone, a tick shows the message.
    ExpectedMessage queued(0, QStringLiteral("queued"));
    EXPECT_TRUE(queued.Wait());
    delegate().stopTimer();
    EXPECT_FALSE(delegate().timerRunning());
}

}  // namespace
