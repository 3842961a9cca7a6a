#pragma once

#include "kit/nsui_view.h"

// A view that draws one thin vertical line down its middle, between two columns.
class TgTwoColumnView : public NSUIView {
public:
    using NSUIView::NSUIView;

protected:
    void drawRect(QPainter& painter, const QRect& dirty) override;
};
