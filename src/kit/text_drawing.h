#pragma once
// Measuring and drawing short texts in the system font, and small string utilities.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

// The size of the text drawn in the system font of that size, each side rounded up.
QSize SizeWithFontOfSize(const QString& text, double size, bool bold);
// The size of the text drawn in the font, each side rounded up.
QSize SizeWithFont(const QString& text, const QFont& font);

// Draws the text centred in the rectangle in the system font of that size and the colour,
// with letters drawn one pixel closer than their natural spacing. The line box is placed
// by the font's ascender and cap height so that digits sit visually centred.
void DrawWithFontOfSizeCenteredInRect(QPainter& painter, const QString& text, const QRectF& rect,
                                      double fontSize, const QColor& color, bool bold);
// The same in the font given, its letters spaced as the font says.
void DrawWithFontCenteredInRect(QPainter& painter, const QString& text, const QRectF& rect, const QFont& font,
                                const QColor& color);

// Whether `part` occurs in `text`, case-sensitively.
bool ContainsString(const QString& text, const QString& part);

// Every character percent-encoded as UTF-8 except letters, marks and digits of any script
// and the characters "-._~/?:".
QString AddingPercentEncodingForRFC3986(const QString& text);
