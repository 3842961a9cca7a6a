#pragma once
// The controller of the game-information popover: the game's root and its tab. The rows
// that show and edit the information come with the game-information view.

#include "kit/kit_view_controller.h"

class GamesTab;
class Node;

class GameInfoViewController : public KitViewController {
public:
    using KitViewController::KitViewController;
    void setRootNode(Node* root, GamesTab* tab) {
        m_root = root;
        m_tab = tab;
    }
    Node* rootNode() const { return m_root; }
    GamesTab* tab() const { return m_tab; }

private:
    Node* m_root = nullptr;
    GamesTab* m_tab = nullptr;
};
