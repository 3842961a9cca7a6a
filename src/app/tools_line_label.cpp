/*
 * Accepts a mouse press and passes the label on as sender.
 */
#include "app/tools_line_label.h"

#include <QMouseEvent>

#include "app/control_action_target.h"

void ToolsLineLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    SendControlAction(m_target, this);
}
