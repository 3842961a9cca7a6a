#pragma once
// The playout benchmark of the Help menu: random games on a 19 x 19 playout board, timed,
// with a ratio of stones in atari next to the moves played as a check on the board.

#include <cstdint>

#include "core/base/string8.h"
#include "core/command/platform_commands.h"

struct PlayoutCheckResult {
    uint64_t milliseconds = 0;
    int64_t inAtari = 0;     // stones summed over blocks in atari next to the moves
    int64_t notInAtari = 0;  // the same over the other blocks
    // inAtari * 77 / notInAtari in whole numbers; 0 when there was nothing to divide by.
    int64_t Ratio() const { return notInAtari > 0 ? inAtari * 77 / notInAtari : 0; }
};

// Plays the games and counts; the caller chooses the size of the run.
PlayoutCheckResult RunPlayoutCheck(int games, int movesPerGame);
// "Time for <games> games @ <moves> moves: S.sss  Ratio: R.rrr".
void FormatPlayoutCheck(int games, int movesPerGame, const PlayoutCheckResult& result, String8& text);

class PerformanceCheckCmd : public KvCommand {
public:
    static constexpr int kGames = 100000;
    static constexpr int kMovesPerGame = 270;

    PerformanceCheckCmd(GamesTab* tab, uint32_t flags, bool quiet) : KvCommand(tab, flags), m_quiet(quiet) {}
    // Runs the benchmark with the busy state on and, unless quiet, posts the text.
    bool Perform() override;
    void GetName(String8& name) const override;
    // The text of the last run.
    const String8& Report() const { return m_report; }
    // For tests: a smaller run (0 restores the full one).
    static void SetGameCountForTesting(int games);

private:
    bool m_quiet;
    String8 m_report;
};

// Installs the builder of the benchmark command.
void RegisterPerformanceCheckCommand();
