#pragma once
// The name at the head of a tools panel row. It carries the row's text id as its tag, and
// a press sends the label to its target as a click (a row's name chooses its mode).

#include <QPointer>

#include "kit/nsui_label.h"

class ToolsLineLabel : public NSUILabel {
public:
    using NSUILabel::NSUILabel;

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    void setTarget(QObject* target) { m_target = target; }
    QObject* target() const { return m_target; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_tag = 0;
    QPointer<QObject> m_target;
};
