#pragma once
// The controller of the player-information popover. The entry is set before the view is
// asked for: the view is built once from the entry it finds.

#include "app/player_dict_info.h"
#include "kit/kit_view_controller.h"

class PlayerDictView;

class PlayerDictViewController : public KitViewController {
public:
    static constexpr int kViewWidth = 320;
    static constexpr int kViewHeight = 500;

    using KitViewController::KitViewController;
    void setPlayerDictInfo(const PlayerDictInfo& info) { m_info = info; }
    const PlayerDictInfo& info() const { return m_info; }
    // The view once loaded; null before.
    PlayerDictView* dictView() const;

protected:
    void loadView() override;

private:
    PlayerDictInfo m_info;
};
