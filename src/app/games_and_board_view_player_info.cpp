// The player-information popover of the main document view.
#include "app/cg_player_view.h"
#include "app/cg_popovers.h"
#include "app/mg_board_view.h"
#include "app/games_and_board_view.h"
#include "app/kovaldi_document.h"
#include "app/player_dict_lookup.h"
#include "app/player_dict_view_controller.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/settings/text_tables.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"

// Toggles the player popover: an open one is closed, otherwise the name is read from the shown
// game's root, looked up in the player dictionary and presented beside the anchor.
void GamesAndBoardView::showPlayerInfo(QWidget* anchor, bool animated, int color) {
    CgPopovers* popovers = CgPopovers::popovers();
    if (popovers == nullptr) return;
    // Noted before the dismissal, which may leave no current controller to ask. Dismissing another
    // kind of popover does not return, so the player's opens in its place.
    const bool wasPlayerInfo =
        dynamic_cast<PlayerDictViewController*>(popovers->currentViewControllerInPopover()) != nullptr;
    // A second request closes the popover.
    if (popovers->dismissPopoverAnimated(animated) && wasPlayerInfo) return;
    GamesTab* tab = m_document ? m_document->tab() : nullptr;
    Node* current = tab != nullptr ? tab->Record().CurrentNode() : nullptr;
    if (current == nullptr) return;
    if (anchor == nullptr) {
        // Without an anchor, the popover points at the comment in the problem layout and at the
        // names otherwise, with the board as last resort.
        anchor = isProblems() ? m_views[kSlotComment] : m_views[kSlotNames];
        if (anchor == nullptr) anchor = m_board;
    }
    String8 name;
    current->Root()->GetText(Property::IdForColor(kIdPB, color), name);
    auto* controller = new PlayerDictViewController();
    controller->setPlayerDictInfo(PlayerDictInfoForName(name, GetPlayerDictionary(), tab));
    controller->view();
    QRect rect;
    // The rectangle is in this view's coordinates, so the anchor must be a descendant of this
    // view, as mapTo requires.
    if (anchor != nullptr) rect = QRect(anchor->mapTo(this, QPoint(0, 0)), anchor->size());
    popovers->presentPopoverWith(controller, this, rect, false, true, animated, nullptr, QString());
}
