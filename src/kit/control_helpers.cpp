/*
 * Connects click actions to buttons and finds the checked segment by its position in the group's
 * button list.
 */
#include "kit/control_helpers.h"

#include <QAbstractButton>
#include <QButtonGroup>

void SetAdjustsImageWhenHighlighted(QAbstractButton*, bool) {}

void AddTargetAction(QAbstractButton* button, std::function<void(QAbstractButton*)> action) {
    // The button is also the context object, so the connection ends with it and the captured
    // pointer cannot outlive it.
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [button, action = std::move(action)] { action(button); });
}

int SelectedSegmentIndex(const QButtonGroup& segments) {
    QAbstractButton* checked = segments.checkedButton();
    return checked ? int(segments.buttons().indexOf(checked)) : -1;
}
