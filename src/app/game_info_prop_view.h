#pragma once
// GameInfoPropView: one row of the game-information popover, the value of one header
// property of a game's root. Labelled properties show their name right-aligned before the
// value; PB and PW show the result mark, a stone and the player; the game name is a link
// to its game in the library. Texts are plain text, never markup. The row lays itself out
// by hand; the game-information view gives the rows of a group one label column, so that
// their values share a left edge.

#include <QSize>

#include "kit/nsui_view.h"

class NSUILabel;
class Node;
class QLabel;
class QWidget;

class GameInfoPropView : public NSUIView {
public:
    // The horizontal gap between a name label and its value, and around a row's stone.
    static constexpr int kLabelGap = 8;
    static constexpr int kStoneGap = 10;
    static constexpr int kStoneSide = 16;

    // The root must outlive the row (the popover closes before its game goes).
    GameInfoPropView(const QRect& frame, Node* root, int propID, int moveNumber, QWidget* parent = nullptr);

    static bool showLabelForProp(int propID);
    static bool showAsLinkForProp(int propID);

    // The value label of a labelled row, else null.
    NSUILabel* viewToLeftAlign() const;
    NSUILabel* label() const { return m_label; }
    void setLabel(NSUILabel* label) { m_label = label; }
    NSUILabel* content() const { return m_content; }
    void setContent(NSUILabel* content) { m_content = content; }
    // The stone of a player row, else null.
    QLabel* stoneImage() const { return m_stoneImage; }
    int propID() const { return m_propID; }
    bool showLabel() const { return m_showLabel; }
    // The link the game name carries; empty for other rows.
    QString link() const;

    // Fixed sizes: the stone, mark and label columns line up from row to row.
    static void constrainSquareView(QWidget* view);
    static void constrainHeightOfView(QWidget* view, int constant);
    static void constrainWidthOfView(QWidget* view, int constant);

    // The width the name label needs (0 without one).
    int naturalLabelWidth() const;
    // The label column the value follows; -1 (the default) is the label's own width. A
    // column narrower than the label's text cuts the text with an ellipsis.
    void setLabelColumnWidth(int width);
    // The width the row needs beside its label column: a player's stone and whole name
    // (the name keeps its width, a long result gives way); 0 for other rows.
    int widthBesideLabel() const;
    // The label's text as drawn: cut with an ellipsis when its column is too narrow.
    QString shownLabelText() const;
    // The value's size when it may be at most maxWidth wide (it wraps when it may).
    QSize contentSizeForWidth(int maxWidth) const;
    // The row's size when it may be at most maxWidth wide; empty for an empty row.
    QSize fittingSize(int maxWidth) const;
    // Places the labels for the row's present size (a hidden row gets no resize event).
    void applyLayout() { layoutSubviews(); }

protected:
    void layoutSubviews() override;

private:
    void setupAllSubviews();
    void setupViewsForPlayer(int color);
    void setupAllConstraints();
    int labelColumn() const;

    Node* m_rootNode = nullptr;
    int m_propID = 0;
    bool m_showLabel = false;
    int m_moveNumber = 0;
    NSUILabel* m_label = nullptr;
    NSUILabel* m_content = nullptr;
    QLabel* m_stoneImage = nullptr;
    int m_labelColumnWidth = -1;
    int m_preferredMaxWidth = 0;
    bool m_isPlayerRow = false;
};
