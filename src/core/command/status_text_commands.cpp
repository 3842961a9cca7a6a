/*
 * Formats the guessing statistics and the engine speed as texts, and stores a chosen engine speed.
 * GuessStatCmd turns its command id into an offset, the offset into a figure from four counters
 * kept as options, and the figure into a count, a percentage or both, as two further options ask.
 * The two search commands give an empty text.
 */
#include "core/command/status_text_commands.h"

#include "core/base/string8.h"
#include "core/command/command_factory.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"

namespace {

constexpr int kFirstGuessStatId = 4395;
constexpr int kFirstGuessStatIdToo = 4936;
constexpr int kGuessStatCount = 4;

int GuessFigure(int offset, bool withSoon) {
    const int right = GetIntOption(kOptGuessRight);
    const int wrong = GetIntOption(kOptGuessWrong);
    const int near = GetIntOption(kOptGuessNear);
    const int soon = GetIntOption(kOptGuessSoon);
    switch (offset) {
        case 0: return right;
        case 1: return wrong;
        // With withSoon, offset 2 includes soon while offset 3 still reports it alone, so their
        // percentages overlap.
        case 2: return withSoon ? near + soon : near;
        case 3: return soon;
        default: return 0;
    }
}

int GuessOffset(int id) {
    // Two ranges of four ids map to the same offsets: 4397 and 4938 both give 2. Another id gives
    // -1, for which GuessFigure returns 0.
    for (int first : {kFirstGuessStatId, kFirstGuessStatIdToo}) {
        if (id >= first && id < first + kGuessStatCount) return id - first;
    }
    return -1;
}

}  // namespace

// ----- GuessStatCmd -----

void GuessStatCmd::GetName(String8& name) const { name.AssignText("GuessStatCmd"); }

void GuessStatCmd::GetText(bool, String8& text) const {
    text.Clear();
    const int f = GuessFigure(GuessOffset(m_commandId), m_withSoon);
    const bool showCount = GetIntOption(kOptGuessShowCount) != 0;
    if (showCount) text.AppendInt(f);
    // A zero count stands alone as "0"; with the count switched off, the percentage still appears
    // as "0%".
    if (GetIntOption(kOptGuessShowPercent) == 0 || (f == 0 && showCount)) return;
    // Summed in 64 bits, since four int counters together, or one times 100, can exceed an int.
    const int64_t sum = int64_t(GetIntOption(kOptGuessRight)) + GetIntOption(kOptGuessWrong) +
                        GetIntOption(kOptGuessNear) + GetIntOption(kOptGuessSoon);
    // Integer division drops the fraction, so 1 of 3 gives 33. With no guesses yet the sum is 0
    // and must not be divided by.
    const int64_t percent = sum == 0 ? 0 : 100 * int64_t(f) / sum;
    if (showCount) text.Append(" (");
    text.AppendInt(int32_t(percent));
    text.AppendChar('%');
    if (showCount) text.AppendChar(')');
}

// ----- SearchStatCmd, SearchTimeCmd -----

void SearchStatCmd::GetName(String8& name) const { name.AssignText("SearchStatCmd"); }

void SearchStatCmd::GetText(bool, String8& text) const { text.Clear(); }

void SearchTimeCmd::GetName(String8& name) const { name.AssignText("SearchTimeCmd"); }

void SearchTimeCmd::GetText(bool, String8& text) const { text.Clear(); }

// ----- EngineSpeedCmd -----

bool EngineSpeedCmd::Perform() {
    SetIntOption(kOptEngineMSec, m_msec);
    if (gOptions != nullptr) gOptions->Save();
    return true;
}

void EngineSpeedCmd::GetName(String8& name) const { name.AssignText("EngineSpeedCmd"); }

void EngineSpeedCmd::GetText(bool, String8& text) const {
    text.Clear();
    // The option is in milliseconds and the title in seconds: 1500 is passed on as 1.5.
    text.AppendFraction(m_msec / 1000.0);
    text.AppendChar('s');
}

void RegisterStatusTextCommands() {
    SetCommandBuilder(CommandClass::GuessStatCmd, [](const CommandBuild& build) -> Command* {
        return new GuessStatCmd(build.Tab(), build.Flags(), build.Int(0), build.Bool(1));
    });
    SetCommandBuilder(CommandClass::SearchStatCmd, [](const CommandBuild& build) -> Command* {
        return new SearchStatCmd(build.Tab(), build.Flags());
    });
    SetCommandBuilder(CommandClass::SearchTimeCmd, [](const CommandBuild& build) -> Command* {
        return new SearchTimeCmd(build.Tab(), build.Flags());
    });
    SetCommandBuilder(CommandClass::EngineSpeedCmd, [](const CommandBuild& build) -> Command* {
        return new EngineSpeedCmd(build.Tab(), build.Flags(), build.Int(0));
    });
}
