#pragma once
// KvPlayerView: the model of a document window's players list: one row per visible
// player of the tab's players list. A header click sorts the players; a double click
// filters the games list to the player's games, or lifts that filter again.

#include "core/collection/player_array_observer.h"
#include "core/lists/kv_list_view.h"

class KvPlayerView : public KvListView, public PlayerArrayObserver {
public:
    explicit KvPlayerView(GamesTab* tab);
    ~KvPlayerView() override;

    // ----- KvListView -----
    void CellText(int row, int columnId, String8& text) override;
    int ListMetric(bool flag) override;
    int ListKind() override { return 3; }
    void Resort() override;
    void SelectRow(int) override {}
    void DefaultAction() override;
    bool IsValidRow(int row) override;
    int RowCount() override;
    void ReadColumns() override;
    void HeaderClicked(int columnId) override;
    void RowClicked(int) override {}
    void RowDoubleClicked(int row) override;
    // The cell of the column at an index, without the row number.
    void CellTextAtIndex(int row, int columnIndex, String8& text);

    // ----- PlayerArrayObserver -----
    void PlayerChanged(int index) override;
    void RangeChanged(int first, int last) override;
    void CountChanged(int count) override;
    bool IsPlayerSelected(int index) override;

private:
    PlayerArray& PlayersList() const;
};
