/*
 * Queues a user's clicks and keys as a list of small steps and plays them from a timer, so they
 * can run while a modal sheet holds the caller. The queuing call returns at once and must come
 * before the sheet is opened. The first step looks up the visible sheet and shares it with the
 * later clicks, while keys go to whatever list or widget is open at that moment.
 */
#include "new_game_sheet_keys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "app/mg_new_game_sheet.h"
#include "app/mg_pop_up_command.h"
#include "app_test_fixture.h"

namespace {

// Runs the steps one after the other from the event loop, gapMs apart, also inside the
// sheet's own modal loop.
void RunStepsLater(std::vector<std::function<void()>> steps, int gapMs) {
    // The steps and the position live on the heap because this function returns before the first
    // timeout.
    auto* timer = new QTimer(qApp);
    auto* remaining = new std::vector<std::function<void()>>(std::move(steps));
    auto* next = new size_t(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, remaining, next] {
        // The position advances before the step is called, so a step that runs an event loop of
        // its own is not started twice.
        if (*next < remaining->size()) {
            (*remaining)[(*next)++]();
            return;
        }
        // The timeout after the last step cleans up. The timer is still emitting its signal here,
        // hence the deferred deletion.
        timer->stop();
        timer->deleteLater();
        delete remaining;
        delete next;
    });
    timer->start(gapMs);
}

}  // namespace

void PressKeyWhereItGoes(Qt::Key key) {
    QWidget* target = QApplication::focusWidget();
    // An open pop-up comes before the focus widget, and its item view is preferred to the pop-up's
    // frame.
    if (QWidget* popUp = QApplication::activePopupWidget()) {
        auto* list = popUp->findChild<QAbstractItemView*>();
        target = list != nullptr ? static_cast<QWidget*>(list) : popUp;
    }
    if (target != nullptr) QTest::keyClick(target, key);
}

void AnswerNewGameSheetByKeyboard(int whiteDowns, int blackDowns, int gapMs) {
    // The sheet does not exist yet when the steps are queued, so they share a pointer filled
    // later. It turns null if the sheet is destroyed, and the remaining clicks are then skipped.
    auto sheet = std::make_shared<QPointer<MgNewGameSheet>>();
    std::vector<std::function<void()>> steps;
    steps.push_back([sheet] { *sheet = VisibleNewGameSheet(); });
    // Home comes first so that the count of Downs does not depend on the entry already selected.
    auto choose = [&steps, sheet](MgPopUpCommand* (MgNewGameSheet::*popUp)() const, int downs) {
        steps.push_back([sheet, popUp] {
            if (*sheet) QTest::mouseClick(((*sheet)->*popUp)(), Qt::LeftButton);
        });
        steps.push_back([] { PressKeyWhereItGoes(Qt::Key_Home); });
        for (int i = 0; i < downs; ++i) steps.push_back([] { PressKeyWhereItGoes(Qt::Key_Down); });
        steps.push_back([] { PressKeyWhereItGoes(Qt::Key_Return); });
    };
    choose(&MgNewGameSheet::whitePlayer, whiteDowns);
    choose(&MgNewGameSheet::blackPlayer, blackDowns);
    // Nine lines, the third size.
    choose(&MgNewGameSheet::boardSize, 2);
    steps.push_back([sheet] {
        if (*sheet && (*sheet)->isVisible()) QTest::mouseClick((*sheet)->okButton(), Qt::LeftButton);
    });
    RunStepsLater(std::move(steps), gapMs);
}

void PrintTo(const ComputerPlayerCase& c, std::ostream* out) { *out << c.name; }

const ComputerPlayerCase kComputerPlayerCases[4] = {
    {"BuiltInEngineAsWhite", "Kovaldi", 1, 2},
    {"BuiltInEngineAsBlack", "Kovaldi", 1, 1},
    {"GnuGoAsWhite", "GNU Go", 2, 2},
    {"GnuGoAsBlack", "GNU Go", 2, 1},
};

// GnuGoAsBlack gives 0 Downs for White and 2 for Black.
void AnswerNewGameSheetByKeyboard(const ComputerPlayerCase& c, int gapMs) {
    AnswerNewGameSheetByKeyboard(c.engineColor == 2 ? c.engineDowns : 0, c.engineColor == 1 ? c.engineDowns : 0,
                                 gapMs);
}
