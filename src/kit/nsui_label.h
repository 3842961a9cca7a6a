#pragma once
// A label that cannot be edited or selected, draws no background or border and does not
// wrap. It may carry a link that a click opens.

#include <QLabel>
#include <functional>

class NSUILabel : public QLabel {
public:
    explicit NSUILabel(QWidget* parent = nullptr);
    NSUILabel(const QRect& frame, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    // A null string shows the empty string.
    void setText(const QString& text);
    Qt::Alignment textAlignment() const { return alignment(); }
    void setTextAlignment(Qt::Alignment alignment) { setAlignment(alignment); }

    // The action that sendAction performs; subclasses send it on a click.
    void addTarget(std::function<void(NSUILabel*)> action) { m_action = std::move(action); }
    void sendAction();

    // Keeps the link and shows the current text as a link to it.
    void setURL(const QString& url);
    const QString& urlLink() const { return m_urlLink; }
    // Plain access: the text keeps its look.
    void setUrlLink(const QString& url) { m_urlLink = url; }

    // The text as it fits the label's width: a wider one ends in an ellipsis.
    QString elidedText() const;

protected:
    // Draws the label as QLabel does, with the text elided to the label's width.
    void paintElided(QPaintEvent* event);
    // Opens the link when there is one, as OpenLink allows it (web and mail links
    // outside, the application's own links inside, nothing else); the press goes no
    // further either way.
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Init();

    QString m_text;
    QString m_urlLink;
    std::function<void(NSUILabel*)> m_action;
};
