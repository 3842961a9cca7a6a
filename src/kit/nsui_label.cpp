/*
 * A plain-text label that keeps its own copy of the text, since QLabel's holds markup once setURL
 * has run. Clicks bypass QLabel's link handling and go to OpenLink.
 */
#include "kit/nsui_label.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include "kit/link_opener.h"

NSUILabel::NSUILabel(QWidget* parent) : QLabel(parent) { Init(); }

NSUILabel::NSUILabel(const QRect& frame, QWidget* parent) : QLabel(parent) {
    Init();
    setGeometry(frame);
}

void NSUILabel::Init() {
    setTextInteractionFlags(Qt::NoTextInteraction);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setFrameShape(QFrame::NoFrame);
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    // QLabel must not open links itself, as that would skip OpenLink's check of the scheme.
    setOpenExternalLinks(false);
}

void NSUILabel::setText(const QString& text) {
    m_text = text.isNull() ? QStringLiteral("") : text;
    setTextFormat(Qt::PlainText);
    QLabel::setText(m_text);
}

void NSUILabel::sendAction() {
    if (m_action) m_action(this);
}

void NSUILabel::setURL(const QString& url) {
    m_urlLink = url;
    setTextFormat(Qt::RichText);
    // Both parts are escaped, so "a<b" shows as typed. The two-argument arg fills both places in
    // one pass; chained calls would take the "%20" of an encoded URL for a place marker.
    QLabel::setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), m_text.toHtmlEscaped()));
}

void NSUILabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!m_urlLink.isEmpty()) OpenLink(m_urlLink);
}

QString NSUILabel::elidedText() const {
    return QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, width());
}

void NSUILabel::paintElided(QPaintEvent* event) {
    const QString shown = elidedText();
    // Text that fits is left to QLabel, which also draws the link look.
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), int(alignment()), shown);
}
