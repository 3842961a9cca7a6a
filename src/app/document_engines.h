#pragma once
// DocumentEngines: a document's three engine controllers (Black, White, hints), each able
// to play through a GTP engine, the built-in engine or the second engine, with the
// document as their delegate. Results come back through the event loop; the game clock
// of the tab's contest is ticked as often as its next event needs. Main thread only.

#include <QObject>
#include <QTimer>

#include "core/command/document_computer_play.h"

class GameContest;
class GamesTab;
class KovaldiDocument;
class Node;

class DocumentEngines : public QObject, public ActivityIndicatorView {
public:
    DocumentEngines(KovaldiDocument& document, GamesTab& tab);
    // Over a contest of the caller's (null: no game is ever played); with the tab, engine
    // moves are played as the tab's commands.
    DocumentEngines(KovaldiDocument& document, GameContest* contest, int tabType, GamesTab* tab = nullptr);
    // Cancels and waits, as CancelAllAndWait.
    ~DocumentEngines() override;

    // player: 1 Black, 2 White, 0 hints.
    CgComputerPlay* Controller(int player) const { return m_play.Controller(player); }
    DocumentComputerPlay& Play() { return m_play; }
    // The node and the mode the tab shows, to Black, White and the hint controller.
    void SetNode(Node* node, int mode);
    // Black, White and hints in this order; each returns when its operations are done.
    void CancelAllAndWait();
    void ComputeHint() { m_play.ComputeHint(); }
    // Starts the clock's ticks when the clock runs; they stop with it.
    void ScheduleClock();
    bool ClockTicking() const { return m_clockTimer.isActive(); }

    // The activity indicators go to the document, which keeps a request until its view exists.
    void StartActivityIndicatorFor(int color) override;
    void StopActivityIndicators() override;
    void ShowScoreStatusFor(int color, const String8& text) override;

private:
    void ClockTick();

    KovaldiDocument& m_document;
    GameContest* m_contest;  // the tab's record when it is a contest; not owned
    GamesTab* m_tab;         // not owned; null without a tab
    DocumentComputerPlay m_play;
    QTimer m_clockTimer;
};
