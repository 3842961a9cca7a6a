#pragma once
// The game-information commands of a games tab: writing one edited record into the
// selected games, writing statistics over the listed games, and marking the comments that
// are not among the standard comment texts. No command id builds them; the game-information
// views and tools do.

#include <cstdint>

#include "core/base/string8.h"
#include "core/command/command.h"
#include "core/command/game_info_record.h"

// Writes its record into every game of the tab's list that a view reports selected.
class GameInfoCmd : public Command {
public:
    GameInfoCmd(GamesTab* tab, uint32_t flags, const GameInfoRecord& record)
        : Command(tab, flags), m_record(record) {}
    bool Perform() override;
    // The tab has a current node.
    bool IsEnabled() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;

    const GameInfoRecord& Record() const { return m_record; }

private:
    GameInfoRecord m_record;
};

// Hands the visible games to the interface's statistics writer, then opens the file when
// asked.
class WriteStatisticsCmd : public Command {
public:
    WriteStatisticsCmd(GamesTab* tab, uint32_t flags, const String8& path, bool openAfterwards)
        : Command(tab, flags), m_path(path), m_openAfterwards(openAfterwards) {}
    bool Perform() override;
    void GetName(String8& name) const override;

private:
    String8 m_path;
    bool m_openAfterwards;
};

// Over all games of the list: HO on every node whose comment is not one of the standard
// English comment texts, counted in the root's RO; HO 2 on a root without comment.
class CheckTranslateTextCmd : public Command {
public:
    CheckTranslateTextCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    void GetName(String8& name) const override;

    // The comment with the letter after each "^" dropped, as it is compared.
    static void StripColorLetters(const String8& comment, String8& out);
    // Equal to one of the standard comment texts in English.
    static bool IsStandardComment(const String8& text);
};
