/*
 * Runs a document's engine controllers and its game clock. Construction fills m_play with
 * controllers and registers this object as its view, whose indicator and score calls are forwarded
 * to the document. SetNode passes the shown node on and starts the clock; each tick updates the
 * clock and then schedules the next, a chain of single shots that ends once the clock no longer
 * runs. Destruction stops the timer, then waits for the engines while the members still exist.
 */
#include "app/document_engines.h"

#include <algorithm>

#include "app/kovaldi_document.h"
#include "core/command/games_tab.h"
#include "core/command/play_commands.h"
#include "core/command/user_interface.h"
#include "core/engine/game_contest.h"
#include "core/engine/mc_search.h"
#include "core/gtp/gtp_computer_play.h"
#include "kit/main_thread.h"
#include "kit/string_bridge.h"

namespace {

std::unique_ptr<CgComputerPlay> MakeController(CgComputerPlayDelegate* delegate, int player,
                                               MainThreadPoster* poster, const OperationQueueMaker& makeQueue) {
    auto controller = std::make_unique<GtpComputerPlay>(delegate, player, poster, makeQueue);
    controller->SetSearch(TimedMonteCarloSearch);
    return controller;
}

}  // namespace

// A record that is not a contest casts to null, and the clock then never ticks.
DocumentEngines::DocumentEngines(KovaldiDocument& document, GamesTab& tab)
    : DocumentEngines(document, dynamic_cast<GameContest*>(&tab.Record()), tab.TabType(), &tab) {
    // An engine resigns as the user does: the game ends, leaves play and counts for the
    // user's level. The engine's colour holds the move, so the command must not ask
    // whether the colour to play may pass.
    GamesTab* resigning = &tab;
    // The tab is captured by pointer, so it must still exist whenever this action runs.
    m_play.SetResignAction([resigning] {
        ResignCmd resign(resigning, kAsksEnabled, true, true, true);
        PerformThrough(resigning->Interface(), resign);
    });
}

DocumentEngines::DocumentEngines(KovaldiDocument& document, GameContest* contest, int tabType, GamesTab* tab)
    : m_document(document), m_contest(contest), m_tab(tab), m_play(contest, tabType, tab) {
    m_play.CreateControllers(&ApplicationMainThreadPoster(), OperationQueue::Make, MakeController);
    m_play.SetMainView(this);
    m_clockTimer.setSingleShot(true);
    m_clockTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_clockTimer, &QTimer::timeout, this, [this] { ClockTick(); });
}

DocumentEngines::~DocumentEngines() {
    m_clockTimer.stop();
    CancelAllAndWait();
}

void DocumentEngines::SetNode(Node* node, int mode) {
    // Until the application has finished launching no engine is asked to act.
    UserInterface* ui = UserInterface::Default();
    m_play.SetStarted(ui != nullptr && ui->HasStarted());
    m_play.SetNode(node, mode);
    ScheduleClock();
}

void DocumentEngines::CancelAllAndWait() { m_play.CancelAllAndWait(); }

void DocumentEngines::ScheduleClock() {
    // A tick already pending is left alone, so repeated SetNode calls do not push it back.
    if (m_contest == nullptr || m_contest->clock.GetClockState() != 1 || m_clockTimer.isActive()) return;
    // The floor of 1 ms matters when an event is already due: 0 would let the chain of ticks spin
    // the event loop, while 250 stays 250.
    m_clockTimer.start(std::max(1, m_contest->MSecUntilClockEvent()));
}

void DocumentEngines::ClockTick() {
    if (m_contest == nullptr) return;
    if (m_tab != nullptr) {
        m_tab->UpdateClock();
    } else {
        m_contest->UpdateClock();
    }
    ScheduleClock();
}

void DocumentEngines::StartActivityIndicatorFor(int color) { m_document.startActivityIndicatorFor(color); }

void DocumentEngines::StopActivityIndicators() { m_document.stopActivityIndicators(); }

void DocumentEngines::ShowScoreStatusFor(int color, const String8& text) {
    m_document.showScoreStatusFor(color, QStringFromString8(text));
}
