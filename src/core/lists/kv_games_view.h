#pragma once
// KvGamesView: the model of a document window's games list: one row per visible game of
// the tab's games array, one column per entry of the tab's games column list. It turns
// the table's selection into a change of game, keeps the table's selection on the game
// the tab shows, and re-sorts the array when a column header is clicked.

#include "core/lists/kv_list_view.h"
#include "core/record/games_array_observer.h"

class GamesArray;
class Node;

class KvGamesView : public KvListView, public GamesArrayObserver {
public:
    explicit KvGamesView(GamesTab* tab);
    ~KvGamesView() override;

    // ----- KvListView -----
    void CellText(int row, int columnId, String8& text) override;
    int ListMetric(bool flag) override { return flag ? 21 : 20; }
    int ListKind() override { return 2; }
    void Resort() override;
    void SelectRow(int row) override;
    void DefaultAction() override;
    bool IsValidRow(int row) override;
    int RowCount() override;
    void ReadColumns() override;
    void HeaderClicked(int columnId) override;
    void RowClicked(int) override {}
    void RowDoubleClicked(int row) override;
    // The cell of the column at an index (0 outside the columns).
    void CellTextAtIndex(int row, int columnIndex, String8& text);

    // ----- GamesArrayObserver -----
    void GameChanged(int index) override;
    void RangeChanged(int first, int last) override;
    void CountChanged(int visibleCount) override;
    void CurrentGameChanged(int index) override;
    bool IsGameSelected(int index) override;
    void NodeAdded(Node* node, bool created) override;
    void GameAdded(bool flag, Node* node) override;
    void GameEditing(Node* node, bool begin) override;
    void GameRemoving(Node* node, int index) override;
    void GamesRemoved() override;
    void GameInfoChanged(Node* root) override;
    void NodeInserted(Node*) override {}
    void CurrentNodeChanged(Node* node) override;

    // Selects the current game's row, or makes the first visible game current when the
    // current game is not among the visible ones.
    void SyncSelection();
    // Takes the row of the game the tab shows as the current row, selected in the table,
    // without a command: for a table that attaches while a game is shown.
    void FollowCurrentGame();

    Node* SavedNode() const { return m_savedNode; }
    int PendingIndex() const { return m_pendingIndex; }

private:
    GamesArray& Games() const { return *m_gamesArray; }
    // The text of a column id; false when the column has none.
    bool CellTextById(int row, int columnId, String8& text);
    void GoToGame(int index);
    void GoToNode(Node* node);

    Node* m_savedNode = nullptr;
    int m_pendingIndex = -1;
    bool m_hearingCurrentGame = false;
};
