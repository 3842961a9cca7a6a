#pragma once
// Pasting games into a games tab: the tab's file group and the file store answer what
// pasting asks, and the tab then shows the first pasted game.

#include "core/record/pasted_games.h"

class FileStore;
class GamesTab;

class GamesTabPasteTarget : public PasteTarget {
public:
    explicit GamesTabPasteTarget(GamesTab& tab);

    bool SavesFileList() override;
    const GamesArray& Games() override;
    int FileCount() override;
    int CurrentGameFileIndex() override;
    int FirstFileIndex() override;
    int IndexOfPath(const String8& path) override;
    void SetFileGames(const ListOf<Node>& roots, int fileIndex) override;
    int AddGamesToNewFile(const ListOf<Node>& roots) override;
    bool FileHasPath(int fileIndex) override;
    bool SaveFileAs(int fileIndex, const String8& path) override;
    // Goes to the game (to its end with "ShowEndOfGame"), then switches the tab to
    // replaying, each through the tab's user interface.
    void ShowPastedGame(Node* first) override;

private:
    GamesTab& m_tab;
    FileStore* m_store;
};

// The clipboard's SGF text as new games of the tab; the number of games added.
int PasteGamesIntoTab(GamesTab& tab);
