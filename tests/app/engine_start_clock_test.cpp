// The time a GTP engine takes to start is its own: its clock runs while it starts, and
// what it is told of its time when asked for its first move is what its clock holds then,
// never the full time it held when the player moved. The start is part of its turn: an
// engine slow on any of the questions it is asked when it starts is not stopped while its
// clock holds time. Played as a user plays: the New Game sheet with its default (timed)
// settings and a click on the board.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/command/games_tab.h"
#include "core/engine/game_contest.h"
#include "core/tree/property_ids.h"
#include "fake_engine_game_fixture.h"

namespace {

using namespace fake_engine_game;

// A GTP engine that loads for $1 seconds before it answers the first command named $3,
// then answers every genmove with $2. Every command it reads goes to a log beside it.
const char* const kSlowStartScript = R"sh(#!/bin/sh
loading=$1; move=$2; slowOn=$3
while read -r id cmd rest; do
  echo "$cmd $rest" >> "$0.log"
  if [ "$cmd" = "$slowOn" ]; then sleep "$loading"; slowOn=; fi
  case "$cmd" in
    name) printf '=%s Loader\n\n' "$id" ;;
    version) printf '=%s 1\n\n' "$id" ;;
    known_command) printf '=%s true\n\n' "$id" ;;
    quit) printf '=%s\n\n' "$id"; exit 0 ;;
    genmove) printf '=%s %s\n\n' "$id" "$move" ;;
    *) printf '=%s\n\n' "$id" ;;
  esac
done
)sh";

class EngineStartClockTest : public FakeEngineGameTest {
protected:
    // A new game against the engine listed with the options: White, asked after Black's
    // first move, answers G7, told no more time than its clock held once it had started,
    // and nothing is said.
    void StartsAndAnswers(const char* options);
};

TEST_F(EngineStartClockTest, AnEngineIsToldWhatItsClockHoldsAfterItStarted) {
    ASSERT_NE(Launch(), nullptr);
    struct Row {
        const char* name;
        const char* options;
    };
    // A plain question's own bound was 5 s.
    for (const Row& row : {Row{"slow on its name", "3 G7 name"}, Row{"slow on a later question", "6 G7 known_command"}}) {
        SCOPED_TRACE(row.name);
        StartsAndAnswers(row.options);
    }
}

void EngineStartClockTest::StartsAndAnswers(const char* options) {
    TempFolder folder;
    const std::string engine = ListEngine(folder, "Loader", kSlowStartScript, options);
    KovaldiDocument* document = NewGameAgainst(QStringLiteral("Loader"));
    ASSERT_NE(document, nullptr);
    GameContest& record = document->tab()->Record();
    Click(document, kC3);
    ASSERT_TRUE(RunUntil([&] { return record.CurrentNode()->MovePoint() == kG7; }, 60000)) << "White never answered";
    Node* white = record.CurrentNode();
    ASSERT_TRUE(white->HasProperty(kIdWL)) << "a game without White's clock";
    const int clockLeft = white->GetInt(kIdWL);
    const std::string log = TempFolder::Read(engine + ".log");
    const size_t told = log.find("time_left W ");
    ASSERT_NE(told, std::string::npos) << log;
    const int toldSeconds = std::atoi(log.c_str() + told + std::strlen("time_left W "));
    // Told in whole seconds, cut short: never a second more than the clock held.
    EXPECT_LE(toldSeconds * 1000, clockLeft + 1000)
        << "told " << toldSeconds << " s while the clock held " << clockLeft << " ms after the engine's start";
    CloseGame(document);
}

}  // namespace
