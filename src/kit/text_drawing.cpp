/*
 * Measures text, paints it centred in a rectangle and percent-encodes strings. In both the
 * measuring and the drawing pair, the variant taking a size builds a system font and hands over to
 * the variant taking a font. Nothing is kept between calls, and drawing gives the painter back
 * with its own font and pen.
 */
#include "kit/text_drawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <cstring>

#include "kit/kit_fonts.h"

QSize SizeWithFontOfSize(const QString& text, double size, bool bold) {
    return SizeWithFont(text, SystemFontOfSize(size, bold));
}

QSize SizeWithFont(const QString& text, const QFont& font) {
    QFontMetricsF metrics(font);
    return QSize(int(std::ceil(metrics.horizontalAdvance(text))), int(std::ceil(metrics.height())));
}

void DrawWithFontOfSizeCenteredInRect(QPainter& painter, const QString& text, const QRectF& rect,
                                      double fontSize, const QColor& color, bool bold) {
    QFont font = SystemFontOfSize(fontSize, bold);
    // SizeWithFontOfSize measures without this tightening, so its width is larger than what is
    // drawn here.
    font.setLetterSpacing(QFont::AbsoluteSpacing, -1.0);
    DrawWithFontCenteredInRect(painter, text, rect, font, color);
}

void DrawWithFontCenteredInRect(QPainter& painter, const QString& text, const QRectF& rect, const QFont& font,
                                const QColor& color) {
    QFontMetricsF metrics(font);
    double h = metrics.height();
    double ascender = metrics.ascent();
    double capHeight = metrics.capHeight();
    // Half of v is the shift away from plain centring of the line box. With height 20, ascent 15,
    // cap height 11 and a rectangle 30 high, v is 30 - 31 = -1 and the box starts 4.5 below the
    // rectangle's top instead of 5.
    double v = 2 * ascender - (capHeight + h);
    double y = rect.y() + (v - h + rect.height()) * 0.5;
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRectF(rect.x(), y, rect.width(), h), Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip,
                     text);
    painter.restore();
}

bool ContainsString(const QString& text, const QString& part) { return text.contains(part, Qt::CaseSensitive); }

QString AddingPercentEncodingForRFC3986(const QString& text) {
    static const char kHex[] = "0123456789ABCDEF";
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        char32_t cp = text.at(i).unicode();
        qsizetype units = 1;
        // A surrogate pair is judged and encoded as one character: U+1F600 becomes %F0%9F%98%80.
        // Encoding its halves apart would not give valid UTF-8.
        if (QChar::isHighSurrogate(cp) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            units = 2;
        }
        // strchr also finds the terminating zero, hence the test against 0. A percent sign is not
        // kept, so text that is already encoded gets encoded again: %20 becomes %2520.
        bool keep = QChar::isLetterOrNumber(cp) || QChar::isMark(cp) ||
                    (cp < 128 && std::strchr("-._~/?:", int(cp)) != nullptr && cp != 0);
        if (keep) {
            out += text.mid(i, units);
        } else {
            QByteArray bytes = text.mid(i, units).toUtf8();
            for (unsigned char b : bytes) {
                out += u'%';
                out += QChar(kHex[b >> 4]);
                out += QChar(kHex[b & 15]);
            }
        }
        i += units;
    }
    return out;
}
