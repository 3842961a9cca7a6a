/*
 * Builds the popover's view from the stored entry; dictView() checks for loading first, so asking
 * never builds it.
 */
#include "app/player_dict_view_controller.h"

#include "app/player_dict_view.h"

PlayerDictView* PlayerDictViewController::dictView() const {
    if (!isViewLoaded()) return nullptr;
    return dynamic_cast<PlayerDictView*>(const_cast<PlayerDictViewController*>(this)->view());
}

void PlayerDictViewController::loadView() {
    setView(new PlayerDictView(QRect(0, 0, kViewWidth, kViewHeight), m_info));
}
