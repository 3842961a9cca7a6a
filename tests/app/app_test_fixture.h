#pragma once
// A started application for the shell's tests: a headless application object, a fresh
// settings folder, the delegate with the core running, the document controller and the
// menus. Every test gets its own start and ends with every window closed and the core
// stopped, so that a test cannot leave a tab or a hold on the core to the next. A message
// left in the core's alert queue fails the test: a test takes the messages it brings on
// purpose (ExpectedMessage, TakeExpectedAlerts), so that an unexpected one cannot pass.

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/board/point.h"
#include "core/settings/alert_queue.h"
#include "support/temp_folder.h"

class KovaldiAppDelegate;
class KovaldiDocument;
class KovaldiDocumentController;
class QApplication;
class QString;
class QTimer;
class QWidget;

QApplication& AppTestApplication();

class AppTest : public testing::Test {
protected:
    AppTest();
    ~AppTest() override;
    void SetUp() override;
    void TearDown() override;

    KovaldiAppDelegate& delegate() { return *m_delegate; }
    KovaldiDocumentController& controller();
    // Launches as the application does: the untitled window of a new game comes up by
    // itself. That window; null when none came.
    KovaldiDocument* Launch();
    // Opens the file as the command line would; null when it did not open.
    KovaldiDocument* Open(const std::string& path);
    // Runs the event loop until nothing more is posted.
    static void Settle();
    // Runs the event loop until done answers true; false when the guard ran out first.
    static bool RunUntil(const std::function<bool()>& done, int guardMs = 60000);
    // The next message box that comes up, answered with its default button: its text;
    // empty when none came within 10 s.
    static QString AnswerNextMessage();
    // A click at the middle of the point's cell on the document's board, as the user
    // clicks, with the keys held.
    static void Click(KovaldiDocument* document, Point p, Qt::KeyboardModifiers keys = Qt::NoModifier);
    // Chooses the menu item as the user would, the menus brought up to date first; false
    // when the item is not there or not enabled.
    bool ChooseMenuItem(int id);
    // The same on the document's window, brought to the front first.
    bool ChooseMenuItemIn(KovaldiDocument* document, int id);

private:
    void RestoreConfigHome();
    // Each message in the alert queue fails the test, naming its text id and text; the
    // queue is emptied.
    static void FailOnAlertsLeft(const char* when);

    TempFolder m_settings;
    // The settings folder the process had before the test, put back at its end.
    std::string m_oldConfigHome;
    bool m_hadConfigHome = false;
    std::unique_ptr<KovaldiAppDelegate> m_delegate;
    std::unique_ptr<QTimer> m_modalGuard;
    QPointer<QWidget> m_modalSeen;
    QElapsedTimer m_modalSince;
};

// New games from the new-game settings start without clocks (a game with time limits is
// played with the clock running, which tests of other things must not wait on).
void UntimedNewGames();
// The absolute path of a fixture under tests/data.
std::string TestDataPath(const char* relative);
// The corpus folder; empty when the corpus is not there.
std::string CorpusPath(const char* relative);
// What TakeExpectedAlerts does with a message whose box is on the screen. Only the box's
// answer removes such a message: taking it out from under the box would let the answer
// remove another.
enum class ShownMessage {
    kAwaitAnswer,    // waits until the box is answered (by the test's own answerer)
    kAnswerDefault,  // answers the box with its default button, as the user would
};
// Takes the messages queued when it is called, which the test brought on purpose: exactly
// these text ids, in this order. Any other, or one missing, fails the test with its text.
// A message whose box is up is taken once the box has been answered; one not answered
// within the guard fails the test and stays, with those behind it. Messages queued while
// it waits stay queued. The messages taken.
std::vector<PendingAlert> TakeExpectedAlerts(const std::vector<int>& textIds,
                                             ShownMessage shown = ShownMessage::kAwaitAnswer, int guardMs = 20000);
// The first visible message box over the widget (any when null); null when none.
class QMessageBox;
QMessageBox* VisibleMessageBox();

// A message box the test expects the application's message timer to show: the box of the
// text id whose text holds `naming`. While the object lives, that box is answered with OK
// each time it comes up, also inside a modal loop; any other message box fails the test
// (with its text) and is closed, so that an unexpected alert is not answered as if it were
// the expected one. The test fails when the expected box has not come up by the time the
// object goes. Text id 0 stands for a message that is only its text.
class ExpectedMessage {
public:
    ExpectedMessage(int textId, const QString& naming);
    ~ExpectedMessage();
    ExpectedMessage(const ExpectedMessage&) = delete;
    ExpectedMessage& operator=(const ExpectedMessage&) = delete;
    // Runs the event loop, the message timer running as after launching, until the box
    // has come up and every message queued has been shown; false when that did not happen
    // within the guard. A timer the test had not started is stopped again.
    bool Wait(int guardMs = 20000);
    // How often the box came up and was answered; its text as shown the last time.
    int Answered() const;
    QString Text() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
    std::unique_ptr<QTimer> m_poll;
};

// How many documents of the running application show the file.
int DocumentsShowing(const std::string& path);

// The new-game sheet on screen; null when none.
class MgNewGameSheet;
MgNewGameSheet* VisibleNewGameSheet();
// The next new-game sheet that comes up is handed to prepare (may be null) and then
// answered with OK (accept) or Cancel by a click, from inside the sheet's own loop; the
// menu commands that show it run modally, so the answer has to be queued before them.
void AnswerNextNewGameSheet(bool accept, std::function<void(MgNewGameSheet*)> prepare = {});
