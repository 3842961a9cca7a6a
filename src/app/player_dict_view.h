#pragma once
// PlayerDictView: one player-dictionary entry as a read-only rich text that scrolls: the
// name (with the female sign), the other names, the name forms, then one labelled section
// per filled field. The games line links to the player's games. The view follows the
// height of its text and never grows past the height it was made with.
//
// The entry's texts are data: they become character formats only, never markup, and no
// link other than the games line is made.

#include <QTextBrowser>
#include <QWidget>

#include "app/player_dict_info.h"
#include "kit/styled_string.h"
#include "kit/view_array_constraints.h"

// The link text of the games line: the tab's prefix, then the name percent-encoded so
// that it stays one filter value ("&", "=", "+", "?", "#" and "/" encoded too). Empty
// when the name cannot be encoded (a broken surrogate pair).
QString PlayerGamesLink(const QString& name, bool isMyGames);

// The text view of the entry: it reports the height of its text and hands link clicks to
// its owner, never following them itself.
class PlayerDictTextView : public QTextBrowser {
public:
    explicit PlayerDictTextView(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // The entry's text loads nothing.
    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_pressedAnchor;
};

class PlayerDictView : public QWidget {
public:
    PlayerDictView(const QRect& frame, const PlayerDictInfo& info, QWidget* parent = nullptr);

    // The styled text of an entry.
    static StyledString styledStringOfInfo(const PlayerDictInfo& info);
    // A click on a link: a link of the application's scheme goes to its handler, a web
    // or mail link to the desktop opener, anything else nowhere. Always handled.
    bool textViewClickedOnLink(const QString& link);

    const PlayerDictInfo& info() const { return m_info; }
    PlayerDictTextView* labelView() const { return m_labelView; }
    double maxHeight() const { return m_maxHeight; }
    const ViewConstraints& constraints() const { return m_constraints; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    PlayerDictInfo m_info;
    PlayerDictTextView* m_labelView;
    double m_maxHeight;
    ViewConstraints m_constraints;
};
