// Rendering a node's view into other view data, for figures drawn away from the board
// view: the record visits the node and comes back, its own view data untouched.

#include "core/record/derived_node_state.h"
#include "core/record/diagram_nodes.h"
#include "core/record/game_record.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/text_list_property.h"

void GameRecord::RenderNode(Node* node, ViewData& target, int figureFlags) {
    if (node == nullptr) return;
    const ViewData saved(m_viewData);
    Node* former = m_current;
    const bool wasRendering = m_rendering;
    const bool wasNavigating = m_navigating;
    const bool wasSmall = node->IsSmall();
    m_rendering = true;
    m_navigating = true;  // the visit leaves the history alone

    // A temporary figure never replaces the node's own FG or MN.
    Property* figure = nullptr;
    Property* restart = nullptr;
    if (figureFlags != 0 && !node->HasProperty(kIdFG)) {
        auto* added = static_cast<IntTextProperty*>(Property::New(kIdFG, 0));
        added->SetNumber(figureFlags);
        if (node->AddProperty(added)) {
            figure = added;
        } else {
            delete added;
        }
        if (figure != nullptr && !node->HasProperty(kIdMN)) {
            node->SetInt(kIdMN, 1);
            restart = node->FindPropertyIfFull(kIdMN);
        }
    }

    SelectNode(node, false, -1);
    RebuildNodeState();
    target = m_viewData;
    if (MarkupPoints(node, kIdVW) == nullptr) target.ComputeRegionView(7, 0, false, 0);

    // The comment as the figure shows it, read while the node is still shown (its
    // coordinates become the labels of this position).
    Node* commentNode = node;
    if (node->HasProperty(kIdFG) && (EffectiveFigureFlags(node, nullptr) & figure_flags::kMarkupOfLastNode)) {
        commentNode = LastNodeOfFigure(node);
    }
    String8 comment;
    CommentDisplayText(commentNode, comment);
    if (comment.Contains("!!", true) && !target.m_caption.IsEmpty()) {
        String8 text(target.m_caption);
        text.Append(": ");
        text.Append(comment);
        comment = text;
    }
    target.m_caption = comment;

    // Back before the temporary properties go, so that the MN executed on the way in is
    // also undone on the way out.
    SelectNode(former, false, -1);
    if (restart != nullptr) node->RemoveProperty(restart);
    if (figure != nullptr) node->RemoveProperty(figure);
    if (wasSmall && !node->HasProperties()) node->FoldToSmall();
    m_navigating = wasNavigating;
    m_rendering = wasRendering;
    m_viewData = saved;
    m_viewData.RefreshBoardView();  // the comment text may have redrawn the visit
}
