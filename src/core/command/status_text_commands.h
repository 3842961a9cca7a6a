#pragma once
// Commands that are only asked for their text: the guessing statistics, the search
// statistics and search time of a tab, and the engine's thinking time, which the same
// item also sets.

#include "core/command/command.h"

class GuessStatCmd : public Command {
public:
    // The id picks the figure: offset 0 right, 1 wrong, 2 near (with soon when
    // withSoon), 3 soon, from 4395 or from 4936.
    GuessStatCmd(GamesTab* tab, uint32_t flags, int commandId, bool withSoon)
        : Command(tab, flags), m_commandId(commandId), m_withSoon(withSoon) {}
    bool Perform() override { return false; }
    void GetName(String8& name) const override;
    // The count ("GuessShowCount") and its share of all guesses ("GuessShowPercent"),
    // the share in parentheses after a count.
    void GetText(bool shortForm, String8& text) const override;

    int CommandId() const { return m_commandId; }
    bool WithSoon() const { return m_withSoon; }

private:
    int m_commandId;
    bool m_withSoon;
};

class SearchStatCmd : public Command {
public:
    SearchStatCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override { return false; }
    void GetName(String8& name) const override;
    // No kind of tab reports search statistics: empty.
    void GetText(bool shortForm, String8& text) const override;
};

class SearchTimeCmd : public Command {
public:
    SearchTimeCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override { return false; }
    void GetName(String8& name) const override;
    // No kind of tab reports a search time: empty.
    void GetText(bool shortForm, String8& text) const override;
};

class EngineSpeedCmd : public Command {
public:
    EngineSpeedCmd(GamesTab* tab, uint32_t flags, int msec) : Command(tab, flags), m_msec(msec) {}
    // "EngineMSec" := the milliseconds.
    bool Perform() override;
    void GetName(String8& name) const override;
    // Seconds as a fraction, then "s": 3500 gives "3½s".
    void GetText(bool shortForm, String8& text) const override;

    int MilliSeconds() const { return m_msec; }

private:
    int m_msec;
};

// Installs the builders of the classes above.
void RegisterStatusTextCommands();
