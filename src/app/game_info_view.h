#pragma once
// GameInfoView: the game-information popover's content. One row (GameInfoPropView) per
// header property the game has, in a fixed order of 27 places grouped into players; event,
// round, place and date; the game's details; the comment; the rights notice. Rows are
// centred; within a group the values of labelled rows share a left edge. The layout is by
// hand with the numbers of the constraint form: 16 above the first and below the last
// row, 2 between rows of a group, 14 between groups, 10 at either side.

#include <vector>

#include "kit/nsui_view.h"

class GameInfoPropView;
class Node;

class GameInfoView : public NSUIView {
public:
    static constexpr int kTopMargin = 16;
    static constexpr int kBottomMargin = 16;
    static constexpr int kRowGap = 2;
    static constexpr int kGroupGap = 14;
    static constexpr int kSideMargin = 10;
    // The standard gap between a row and its group's spacers.
    static constexpr int kSpacerGap = 8;
    // The places: property ids, 0 ending a group.
    static constexpr int kPlaceCount = 27;
    static const int kPlaces[kPlaceCount];

    // The root must stay valid while the view exists; the popover closes before the game
    // goes. A null root shows no rows.
    GameInfoView(const QRect& frame, Node* root, int moveNumber, QWidget* parent = nullptr);

    bool showProp(int propID) const;
    void setupAllSubviews();
    void removeAllSubviewsAndConstraints();
    void refreshAfterGameInfoChange();
    // Gives the view (and its window, when it is one) the size that fits the rows.
    void findRightSize();
    // The height that fits the rows at the view's width; 0 without rows.
    QSize fittingSize() const;

    Node* rootNode() const { return m_rootNode; }
    const std::vector<GameInfoPropView*>& rows() const { return m_rows; }
    // The group (0 to 4) of each row, in the order of rows().
    const std::vector<int>& rowGroups() const { return m_rowGroups; }

protected:
    void layoutSubviews() override;

private:
    // Places the rows for the width; answers the height they need.
    int placeRows(int width, bool apply) const;

    Node* m_rootNode = nullptr;
    int m_moveNumber = 0;
    std::vector<GameInfoPropView*> m_rows;
    std::vector<int> m_rowGroups;
};
