/*
 * Shows a player's name in the weight that goes with it and passes presses to the enclosing bar,
 * or leaves them unhandled when its parent is no such bar.
 */
#include "app/cg_player_label.h"

#include <QMouseEvent>

#include "app/cg_player_view.h"
#include "app/player_name_text.h"
#include "kit/string_bridge.h"

namespace {

constexpr double kNameFontSize = 20;

}  // namespace

CgPlayerLabel::CgPlayerLabel(QWidget* parent) : CgBarLabel(kNameFontSize, true, parent) {}

void CgPlayerLabel::setToNameForNode(const Node* node, int color) {
    PlayerNameText name;
    // Without a result the weight stays as it was, but the text is still replaced.
    if (PlayerNameForNode(node, color, name)) setBold(name.bold);
    const QString shown = QStringFromString8(name.text);
    if (shown != text()) setText(shown);
    update();
}

void CgPlayerLabel::mousePressEvent(QMouseEvent* event) {
    auto* bar = dynamic_cast<CgPlayerView*>(parentWidget());
    if (bar == nullptr) {
        event->ignore();
        return;
    }
    event->accept();
    bar->mouseDownAt(mapToParent(event->position()));
}
