#pragma once
// The find commands: search the games of a tab for nodes that match the tab's search
// criteria (a text or a property), step to the next or previous match, collect every
// match into the matching tab's list, and choose where a search looks (main line,
// variations or the whole tree).

#include <memory>

#include "core/base/list_of.h"
#include "core/command/command.h"
#include "core/record/annotator.h"
#include "core/record/find_settings.h"

class Node;

// A search from the find panel: with the new-search flag the criteria become the tab's
// before it looks for the next match.
class FindCmd : public Command {
public:
    // Takes the criteria over (may be null: the tab builds them from the settings).
    FindCmd(GamesTab* tab, uint32_t flags, Annotator* criteria, const FindSpec& spec, const FindScope& scope,
            bool newSearch);
    ~FindCmd() override;
    // Not found: the error sound and false.
    bool Perform() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;

private:
    std::unique_ptr<Annotator> m_criteria;
    FindSpec m_spec;
    FindScope m_scope;
    bool m_newSearch;
};

class FindAgainCmd : public Command {
public:
    FindAgainCmd(GamesTab* tab, uint32_t flags, bool backward) : Command(tab, flags), m_backward(backward) {}
    // With the scope of the options, over all games by default; without criteria or a
    // match, the error sound and false.
    bool Perform() override;
    bool IsEnabled() override { return true; }
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;

    bool Backward() const { return m_backward; }

private:
    bool m_backward;
};

class GoToMoveNumberCmd : public Command {
public:
    GoToMoveNumberCmd(GamesTab* tab, uint32_t flags, int number) : Command(tab, flags), m_number(number) {}
    bool Perform() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;

private:
    int m_number;
};

// Every match of the tab's criteria goes to the matching tab's list, with its move number.
class FindAllCmd : public Command {
public:
    FindAllCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    // False without criteria or without a matching tab; criteria of board positions
    // collect nothing.
    bool Perform() override;
    void GetName(String8& name) const override;
};

class FindOnMainLineCmd : public Command {
public:
    FindOnMainLineCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsChecked() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;
};

class FindInVariationsCmd : public Command {
public:
    FindInVariationsCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsChecked() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;
};

class FindInWholeTreeCmd : public Command {
public:
    FindInWholeTreeCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsChecked() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;
};

// Cycles the scope: whole tree, then main line or variations ("FindWhereIsMain"), then
// whole tree again.
class FindWhereCmd : public Command {
public:
    FindWhereCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    // Main line or variations only.
    bool IsChecked() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;
};

// The nodes FindAllCmd collects: every node of the visible games the criteria accept
// within the scope, walked from the root of the tab's current game, in walk order.
void CollectMatches(GamesTab& tab, Annotator& criteria, const FindScope& scope, ListOf<Node>& out);

// Installs the builders of the find commands.
void RegisterFindCommands();
