#pragma once
// The font panel: one window at a time that lists the fonts and hands every change of
// family or size to whoever showed it last, while the panel stays open. It belongs to
// the window it was shown over and goes when that window goes, so a change never
// reaches a closed document.

#include <QFont>
#include <functional>

class QFontDialog;
class QWidget;

class FontPanel {
public:
    // Shows the panel in front of the window with the font selected; changes go to
    // onChange from then on.
    static void orderFront(QWidget* window, const QFont& font, std::function<void(const QFont&)> onChange);
    // The panel when it exists; null otherwise.
    static QFontDialog* panel();
};
