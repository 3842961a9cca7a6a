/*
 * Finds a sender's tag by its dynamic type, maps tags to command ids through a fixed table, and
 * passes clicks to targets that take them.
 */
#include "app/control_action_target.h"

#include <QObject>

#include "app/tools_line_label.h"
#include "kit/image_button.h"

int SenderTag(const QObject* sender) {
    if (auto* button = dynamic_cast<const ImageButton*>(sender)) return button->tag();
    if (auto* label = dynamic_cast<const ToolsLineLabel*>(sender)) return label->tag();
    return 0;
}

// Several tags can share a command, as 3464 and 303 both give 4431; an unlisted tag counts as a
// command id already and comes back unchanged.
int CommandIdForTag(int tag) {
    switch (tag) {
        case 3462: return 4430;
        case 3464:
        case 303: return 4431;
        case 3465: return 4432;
        case 3210: return 4425;
        case 312:
        case 337: return 4426;
        case 4047: return 4427;
        case 4307: return 4433;
        case 3463:
        case 3505: return 0;
        default: return tag;
    }
}

void SendControlAction(QObject* target, QObject* sender) {
    if (auto* receiver = dynamic_cast<ControlActionTarget*>(target)) receiver->controlAction(sender);
}
