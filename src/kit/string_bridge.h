#pragma once
// The only conversions between the core's texts and the kit's strings.

#include <QByteArray>
#include <QString>

#include "core/base/string8.h"

// Exactly the text's bytes (an inner NUL included) decoded as UTF-8; a null QString when
// the bytes are not valid UTF-8.
QString QStringFromString8(const String8& text);
// A null or empty string empties the text. Conversion stops before a character that has no
// UTF-8 form (a lone surrogate), and the text ends at its first NUL character.
void String8FromQString(const QString& string, String8& text);
// The bytes as they are, up to the first NUL byte or the end.
void String8FromQByteArray(const QByteArray& data, String8& text);

// Translated texts by id, in the current language or in a given one.
QString LocalizedQString(int textId);
QString LocalizedQStringIn(int textId, int languageId);
// Buttons of a few commands show a shorter text than the command's menu title.
QString LocalizedQStringForControl(int textId);
int ControlTextId(int commandId);
