/*
 * Converts text between UTF-8 strings and the encodings of the encoding table, with ICU doing the
 * mapping and UTF-16 as the step between. A charset name or number leads to a table row, and the
 * row picks a converter that the calling thread keeps for later calls. Decoding replaces what it
 * cannot map and goes on, while encoding gives up at the first such character. The constructor
 * registers the object in gTextHooks and the destructor withdraws it.
 */
#include "platform/text_hooks_linux.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ustring.h>

#include <cstring>
#include <memory>
#include <vector>

#include "core/settings/text_lookup.h"
#include "platform/encoding_table.h"
#include "platform/icu_text.h"

namespace {

// Every byte sequence a converter cannot map becomes one U+FFFD. ICU's own substitute
// callback writes U+001A for some single-byte converters instead.
void ReplaceWithFFFD(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                     UConverterCallbackReason reason, UErrorCode* status) {
    // The later reasons report a reset, close or clone of the converter, with no bytes to replace;
    // ucnv_reset in ConverterFor arrives here that way.
    if (reason > UCNV_IRREGULAR) return;
    static const UChar kReplacement = 0xFFFD;
    *status = U_ZERO_ERROR;
    // With the status cleared above, ICU takes the error as handled and goes on after the bad
    // bytes instead of ending the conversion.
    ucnv_cbToUWriteUChars(args, &kReplacement, 1, 0, status);
}

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// Opening a converter costs more than decoding a short property, so each thread keeps
// the ones it used, one per table row.
UConverter* ConverterFor(const EncodingRow& row) {
    thread_local std::vector<ConverterPtr> cache(EncodingRows().size());
    // The row's position in the table is its cache slot, so row must refer to an element of
    // EncodingRows() itself, not to a copy.
    size_t index = size_t(&row - EncodingRows().data());
    ConverterPtr& slot = cache[index];
    if (!slot) {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* c = ucnv_open(row.icuConverter, &status);
        if (U_FAILURE(status) || !c) return nullptr;
        status = U_ZERO_ERROR;
        ucnv_setToUCallBack(c, ReplaceWithFFFD, nullptr, nullptr, nullptr, &status);
        slot.reset(c);
    }
    // A kept converter could still hold shift state or a partial character from its last use,
    // which would garble the next text.
    ucnv_reset(slot.get());
    return slot.get();
}

bool Decode(const char* bytes, int32_t length, const EncodingRow& row, std::string& out) {
    UConverter* converter = ConverterFor(row);
    if (!converter) return false;
    // Two UTF-16 units per byte covers every table encoding; retry once if one maps wider.
    std::vector<UChar> units(size_t(length) * 2 + 2);
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(converter, units.data(), int32_t(units.size()), bytes, length, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        // On overflow n is the full length needed, so the second pass fits, with one unit more for
        // the terminator.
        units.resize(size_t(n) + 1);
        status = U_ZERO_ERROR;
        ucnv_reset(converter);
        n = ucnv_toUChars(converter, units.data(), int32_t(units.size()), bytes, length, &status);
    }
    if (U_FAILURE(status)) return false;
    out = UTF16ToUTF8(units.data(), n);
    return true;
}

}  // namespace

TextHooksLinux::TextHooksLinux() { gTextHooks = this; }

TextHooksLinux::~TextHooksLinux() {
    // Another object may have taken over gTextHooks since; its registration must stay.
    if (gTextHooks == this) gTextHooks = nullptr;
}

TextEncoding TextHooksLinux::EncodingOfCharsetName(const String8& name) {
    const EncodingRow* row = FindEncodingByName(std::string_view(name.Text(), size_t(name.Length())));
    return row ? row->number : kEncodingUTF8;
}

void TextHooksLinux::CharsetNameOfEncoding(TextEncoding encoding, String8& name) {
    const EncodingRow* row = FindEncodingByNumber(encoding);
    if (row) name.AssignText(row->ianaName);
    else name.Reset();
}

int TextHooksLinux::EncodingDisplayTextId(TextEncoding encoding) {
    switch (encoding) {
        case kEncodingLatin1: return 326;
        case kEncodingUTF8: return 327;
        case kEncodingGB18030: return 328;
        case kEncodingShiftJIS: return 3566;
        default: return 0;
    }
}

void TextHooksLinux::EncodingDisplayName(TextEncoding encoding, String8& name) {
    name = GetLangText(EncodingDisplayTextId(encoding));
}

void TextHooksLinux::DecodeBytes(const char* bytes, TextEncoding encoding, String8& out) {
    int32_t length = bytes ? int32_t(std::strlen(bytes)) : 0;
    // A number the table does not know is read as UTF-8, as an unknown charset name is.
    const EncodingRow* row = FindEncodingByNumber(encoding);
    if (!row) row = FindEncodingByNumber(kEncodingUTF8);
    std::string utf8;
    if (length == 0 || !Decode(bytes, length, *row, utf8)) {
        out.Reset();
        return;
    }
    out.AssignChars(utf8.data(), int(utf8.size()));
}

bool TextHooksLinux::EncodeText(const String8& text, TextEncoding encoding, String8& out) {
    if (encoding == kEncodingUTF8) {
        out = text;
        return true;
    }
    const EncodingRow* row = FindEncodingByNumber(encoding);
    if (!row) return false;
    UConverter* converter = ConverterFor(*row);
    if (!converter) return false;
    UErrorCode status = U_ZERO_ERROR;
    // The callback stays on the kept converter but governs only the direction from Unicode, so
    // Decode still replaces bad bytes. With STOP an unmappable character makes ucnv_fromUChars
    // fail, and out keeps its old content.
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) return false;
    // Ill-formed UTF-8 has no form in any encoding.
    int32_t unitCount = 0;
    u_strFromUTF8(nullptr, 0, &unitCount, text.Text(), text.Length(), &status);
    // Asked with no buffer, ICU reports overflow along with the length needed, so that status is
    // the normal one here. Three ASCII letters give a unitCount of 3, a buffer of 4 with the
    // terminator, and 3 units again after the resize.
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return false;
    std::vector<UChar> units(size_t(unitCount) + 1);
    status = U_ZERO_ERROR;
    u_strFromUTF8(units.data(), unitCount + 1, &unitCount, text.Text(), text.Length(), &status);
    if (U_FAILURE(status)) return false;
    units.resize(size_t(unitCount));
    std::vector<char> bytes(units.size() * 4 + 16);
    status = U_ZERO_ERROR;
    int32_t n = ucnv_fromUChars(converter, bytes.data(), int32_t(bytes.size()), units.data(), int32_t(units.size()),
                                &status);
    if (U_FAILURE(status)) return false;
    out.AssignChars(bytes.data(), n);
    return true;
}
