/*
 * Picks the header properties worth a row, creates the rows in the order of kPlaces and stacks
 * them in centred groups. Measuring and placing share placeRows, so the height reported and the
 * layout drawn follow the same arithmetic. m_rows and m_rowGroups run in parallel and must be
 * filled and cleared together.
 */
#include "app/game_info_view.h"

#include <algorithm>

#include "app/game_info_prop_view.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/text_property.h"

// The zeros split the list into groups 0 to 4. A group in which no property is shown adds no row,
// and so no gap either.
const int GameInfoView::kPlaces[kPlaceCount] = {kIdPW, kIdPB, 0,     kIdEV, kIdRO, kIdPC, kIdDT, 0,     kIdGN,
                                                kIdRE, kIdKM, kIdHA, kIdOH, kIdRU, kIdAU, kIdGE, kIdDI, kIdCO,
                                                kIdT,  kIdSO, kIdAN, kIdUS, 0,     kIdGC, 0,     kIdCP, 0};

GameInfoView::GameInfoView(const QRect& frame, Node* root, int moveNumber, QWidget* parent)
    : NSUIView(frame, parent), m_rootNode(root), m_moveNumber(moveNumber) {
    setupAllSubviews();
    findRightSize();
}

bool GameInfoView::showProp(int propID) const {
    if (m_rootNode == nullptr) return false;
    String8 text;
    const bool hasText = m_rootNode->GetPropText(propID, text) && !text.IsEmpty();
    switch (propID) {
        case kIdRE: {
            // A plain win by points or resignation is shown by the player rows' marks.
            int kind = kResultEmpty;
            double score = 0;
            ParseResult(text, kind, score);
            // A space means the text says more than a bare mark, so it keeps its row; without one
            // the row is dropped although there is text.
            if (kind == kResultScore || kind == kResultResignation) return text.FindChar(' ') >= 0;
            return hasText;
        }
        case kIdCP:
            if (m_rootNode->Root()->HasFlag(Node::kReserved)) return false;
            return hasText;
        // Judged by number, not by text: a handicap of 0 gives no row.
        case kIdHA: return m_rootNode->GetInt(kIdHA) != 0;
        default: return hasText;
    }
}

// Appends to the row lists without clearing them, so a rebuild has to call
// removeAllSubviewsAndConstraints first.
void GameInfoView::setupAllSubviews() {
    int group = 0;
    for (int place : kPlaces) {
        if (place == 0) {
            ++group;
            continue;
        }
        if (!showProp(place)) continue;
        auto* row = new GameInfoPropView(QRect(), m_rootNode, place, m_moveNumber, this);
        // Qt does not show a child by itself when it is added to a parent already on screen, as
        // happens in a refresh.
        row->show();
        m_rows.push_back(row);
        m_rowGroups.push_back(group);
    }
    setNeedsLayout();
}

void GameInfoView::removeAllSubviewsAndConstraints() {
    for (GameInfoPropView* row : m_rows) delete row;
    m_rows.clear();
    m_rowGroups.clear();
}

// Replaces the rows but not the view's height; findRightSize does that.
void GameInfoView::refreshAfterGameInfoChange() {
    removeAllSubviewsAndConstraints();
    setupAllSubviews();
}

int GameInfoView::placeRows(int width, bool apply) const {
    if (m_rows.empty()) return 0;
    // For a width of 320 the rows may use 320 - 2 * (10 + 8) = 284.
    const int available = std::max(1, width - 2 * (kSideMargin + kSpacerGap));
    int y = kTopMargin;
    size_t i = 0;
    while (i < m_rows.size()) {
        size_t end = i;
        while (end < m_rows.size() && m_rowGroups[end] == m_rowGroups[i]) ++end;
        // One label column for the labelled rows of the group, so their values line up.
        int column = 0;
        // Labels 40 and 62 wide give a column of 62.
        for (size_t k = i; k < end; ++k) {
            if (m_rows[k]->viewToLeftAlign() != nullptr) column = std::max(column, m_rows[k]->naturalLabelWidth());
        }
        // A long label (a result written out, "White wins by resignation") gives way to
        // the players' names, which keep their width.
        for (size_t k = i; k < end; ++k) {
            const int beside = m_rows[k]->widthBesideLabel();
            if (m_rows[k]->viewToLeftAlign() != nullptr && beside > 0) {
                // With 284 available and a player needing 150 beside the label, a column of 170
                // shrinks to 134.
                column = std::min(column, std::max(0, available - beside));
            }
        }
        int alignedWidth = 0;
        for (size_t k = i; k < end; ++k) {
            if (m_rows[k]->viewToLeftAlign() == nullptr) continue;
            // The column must be set before fittingSize is asked, which counts it. This happens
            // even when apply is false.
            m_rows[k]->setLabelColumnWidth(column);
            alignedWidth = std::max(alignedWidth, m_rows[k]->fittingSize(available).width());
        }
        alignedWidth = std::min(alignedWidth, available);
        for (size_t k = i; k < end; ++k) {
            GameInfoPropView* row = m_rows[k];
            if (k > i) y += kRowGap;
            const bool aligned = row->viewToLeftAlign() != nullptr;
            const QSize size = row->fittingSize(aligned ? alignedWidth : available);
            // Labelled rows all take the group's widest width, so centring gives them the same
            // left edge: 268 in 320 starts at x 26.
            const int rowWidth = aligned ? alignedWidth : std::min(size.width(), available);
            if (apply) {
                row->setGeometry((width - rowWidth) / 2, y, rowWidth, size.height());
                row->applyLayout();
            }
            y += size.height();
        }
        i = end;
        if (i < m_rows.size()) y += kGroupGap;
    }
    // Two rows of 16 in one group and one of 20 in the next need 16 + 16 + 2 + 16 + 14 + 20 + 16 =
    // 100.
    return y + kBottomMargin;
}

QSize GameInfoView::fittingSize() const { return QSize(width(), placeRows(width(), false)); }

void GameInfoView::findRightSize() {
    const QSize size = fittingSize();
    // Inside a popover the popover takes the view's size when it shows.
    resize(size);
    layoutSubviews();
}

void GameInfoView::layoutSubviews() { placeRows(width(), true); }
