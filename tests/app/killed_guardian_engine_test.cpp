// An engine whose guardian is killed outright (SIGKILL: it clears nothing up) is an engine
// that ended: whatever the engine's script started is gone two seconds later, and the
// player is told as for any engine that fails, with White handed back, the clock stopped
// and the time the engine thought kept on it. Played as a user plays: the New Game sheet
// with its default (timed) settings, a click on the board, the document's own timer.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/document_engines.h"
#include "core/command/games_tab.h"
#include "core/engine/game_contest.h"
#include "core/record/kv_time_record.h"
#include "fake_engine_game_fixture.h"
#include "support/process_state.h"

namespace {

using namespace fake_engine_game;

constexpr int kTextWhiteEngineEnded = 6769;

// A GTP engine behind a shell script (no exec) that writes the ids of its processes, one a
// line, to engine.sh.ids: its own, a helper in a session of its own and a helper whose
// parent is gone (a double fork), both started with it, and a program it waits for while it
// thinks over genmove, for ever, once it has thought a second. Its guardian's id goes to
// engine.sh.guardian; the commands it reads go to engine.sh.log.
const char* const kGuardedSpawnerScript = R"sh(#!/bin/sh
ids="$0.ids"
echo $$ >> "$ids"
setsid sh -c 'echo $$ >> "$0"; exec sleep 600' "$ids" &
( sh -c 'echo $$ >> "$0"; exec sleep 600' "$ids" & )
while read -r id cmd rest; do
  echo "$cmd $rest" >> "$0.log"
  case "$cmd" in
    name) printf '=%s Spawner\n\n' "$id" ;;
    version) printf '=%s 1\n\n' "$id" ;;
    known_command) printf '=%s true\n\n' "$id" ;;
    quit) printf '=%s\n\n' "$id"; exit 0 ;;
    genmove)
      sleep 1
      echo $PPID > "$0.guardian"
      sleep 600 & echo $! >> "$ids"
      wait ;;
    *) printf '=%s\n\n' "$id" ;;
  esac
done
)sh";
constexpr size_t kGuardedProcesses = 4;

std::vector<long> GuardedEngineIds(const std::string& file) {
    std::vector<long> ids;
    std::istringstream in(TempFolder::Read(file));
    for (long id = 0; in >> id;) ids.push_back(id);
    return ids;
}

using KilledGuardianTest = FakeEngineGameTest;

TEST_F(KilledGuardianTest, AnEngineWhoseGuardianIsKilledEndsAndGivesItsColourBack) {
    ASSERT_NE(Launch(), nullptr);
    TempFolder folder;
    const std::string engine = ListEngine(folder, "Spawner", kGuardedSpawnerScript, "");
    KovaldiDocument* document = NewGameAgainst(QStringLiteral("Spawner"));
    ASSERT_NE(document, nullptr);
    GameContest& record = document->tab()->Record();
    Click(document, kC3);
    Node* asked = record.CurrentNode();
    ASSERT_EQ(asked->MovePoint(), kC3);
    const int whiteLeftWhenAsked = GetTimeLeftAtNode(asked)[1];
    ASSERT_NE(whiteLeftWhenAsked, -1) << "a game without White's clock";

    // White's engine has thought a second over its move when its guardian is killed.
    std::vector<long> ids;
    long guardian = 0;
    // A failed check leaves none of the engine's processes behind.
    struct Leftovers {
        std::vector<long>& ids;
        void Kill() {
            for (long id : ids) {
                if (!ProcessEnded(id)) kill(pid_t(id), SIGKILL);
            }
            ids.clear();
        }
        ~Leftovers() { Kill(); }
    } leftovers{ids};
    ASSERT_TRUE(RunUntil(
        [&] {
            ids = GuardedEngineIds(engine + ".ids");
            guardian = std::atol(TempFolder::Read(engine + ".guardian").c_str());
            return ids.size() == kGuardedProcesses && guardian > 0;
        },
        30000))
        << "the engine did not start its processes";
    ASSERT_EQ(kill(pid_t(guardian), SIGKILL), 0);
    const auto killed = std::chrono::steady_clock::now();
    {
        ExpectedMessage handedBack(kTextWhiteEngineEnded, QStringLiteral("Spawner: the engine ended unexpectedly"));
        ASSERT_TRUE(handedBack.Wait(10000)) << "White's engine kept the turn";
        EXPECT_EQ(handedBack.Answered(), 1);
    }
    for (long id : ids) {
        while (!ProcessEnded(id) && std::chrono::steady_clock::now() < killed + std::chrono::seconds(2))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (long id : ids) EXPECT_TRUE(ProcessEnded(id)) << "process " << id << " outlived the guardian by 2 s";
    leftovers.Kill();
    EXPECT_TRUE(NoChildLeft()) << "the guardian was not reaped";

    EXPECT_EQ(record.CurrentNode(), asked);
    EXPECT_EQ(record.clock.GetClockState(), 0) << "the clock runs for a colour nobody plays";
    EXPECT_TRUE(RunUntil([&] { return !document->engines()->ClockTicking(); }, 5000)) << "the clock still ticks";
    EXPECT_FALSE(Checked(document, kComputerPlaysWhite));
    const int whiteLeft = record.clock.TimeLeftOf(2);
    EXPECT_LE(whiteLeft, whiteLeftWhenAsked - 1000) << "the second White's engine thought was given back";
    EXPECT_EQ(GetTimeLeftAtNode(asked)[1], whiteLeft) << "the record gives White's time back";
    // White is the player's: a click plays it, with the time White had left.
    ClickPlaysWhite(document, kG3);
    CloseGame(document);
}

}  // namespace
