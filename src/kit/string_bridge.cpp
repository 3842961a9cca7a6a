/*
 * Decodes the core's UTF-8 into QString, encodes the other way by hand, and builds the lookups of
 * translated texts on the decoder. For control labels the command id first goes through a small
 * table, then the usual lookup.
 */
#include "kit/string_bridge.h"

#include <QStringDecoder>

#include "core/settings/text_lookup.h"

QString QStringFromString8(const String8& text) {
    // Stateless makes a sequence cut off at the end an error instead of input held for a next
    // call; ConvertInitialBom keeps a leading byte order mark as a character.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString result = decoder(QByteArrayView(text.Text(), text.Length()));
    if (decoder.hasError()) return QString();
    // Null is kept for invalid bytes alone, so an empty text must come back empty but not null.
    if (result.isNull()) result = QStringLiteral("");
    return result;
}

void String8FromQString(const QString& string, String8& text) {
    text.Clear();
    if (string.isEmpty()) return;
    // Four bytes per unit always suffice: a single unit encodes to at most three, a surrogate pair
    // to four.
    text.Reserve(int(string.size()) * 4, 0);
    const char16_t* units = reinterpret_cast<const char16_t*>(string.utf16());
    qsizetype n = string.size();
    char bytes[4];
    for (qsizetype i = 0; i < n; ++i) {
        char32_t cp = units[i];
        if (QChar::isSurrogate(cp)) {
            if (!QChar::isHighSurrogate(cp) || i + 1 >= n || !QChar::isLowSurrogate(units[i + 1])) break;
            // The pair D83D DE00 becomes U+1F600, written below as F0 9F 98 80; the extra step of
            // i skips the low half.
            cp = QChar::surrogateToUcs4(char16_t(cp), units[i + 1]);
            ++i;
        }
        if (cp == 0) break;
        int len;
        if (cp < 0x80) {
            bytes[0] = char(cp);
            len = 1;
        } else if (cp < 0x800) {
            // U+00E9 gives C3 A9: the top bits go into the lead byte, the low six into the next.
            bytes[0] = char(0xC0 | (cp >> 6));
            bytes[1] = char(0x80 | (cp & 0x3F));
            len = 2;
        } else if (cp < 0x10000) {
            bytes[0] = char(0xE0 | (cp >> 12));
            bytes[1] = char(0x80 | ((cp >> 6) & 0x3F));
            bytes[2] = char(0x80 | (cp & 0x3F));
            len = 3;
        } else {
            bytes[0] = char(0xF0 | (cp >> 18));
            bytes[1] = char(0x80 | ((cp >> 12) & 0x3F));
            bytes[2] = char(0x80 | ((cp >> 6) & 0x3F));
            bytes[3] = char(0x80 | (cp & 0x3F));
            len = 4;
        }
        text.AppendChars(bytes, len);
    }
}

void String8FromQByteArray(const QByteArray& data, String8& text) {
    qsizetype end = data.indexOf('\0');
    if (end < 0) end = data.size();
    text.AssignChars(data.constData(), int(end));
}

QString LocalizedQString(int textId) { return QStringFromString8(GetLangText(textId)); }

QString LocalizedQStringIn(int textId, int languageId) {
    return QStringFromString8(GetLangTextIn(textId, languageId));
}

int ControlTextId(int commandId) {
    // Pairs of command id and text id: 4145 gives 437. An id in no pair is returned as it is and
    // serves as its own text id.
    static constexpr int kControlTexts[][2] = {
        {4113, 4114}, {4116, 4117}, {4131, 3367}, {4134, 3365}, {4145, 437},
        {4339, 67},   {4340, 300},  {4341, 4080}, {4342, 4627}, {4433, 4312},
    };
    for (const auto& entry : kControlTexts) {
        if (entry[0] == commandId) return entry[1];
    }
    return commandId;
}

QString LocalizedQStringForControl(int textId) { return LocalizedQString(ControlTextId(textId)); }
