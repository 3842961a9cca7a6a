// Text decoding: the bytes (up to their first zero byte, as the hooks measure them) are
// decoded in every encoding of the table. The result must be well-formed UTF-8 with no
// zero byte inside it, and the three ways to decode (the hooks, a text made from encoded
// bytes, and a text decoded in place) must agree.
#include <cstring>
#include <string>

#include "core/base/hooks.h"
#include "fuzz/fuzz_check.h"
#include "platform/encoding_table.h"

namespace {

std::string CheckDecoded(const String8& text, const char* encoding, const char* way) {
    if (int(std::strlen(text.Text())) != text.Length())
        return std::string("a zero byte inside the text decoded from ") + encoding + " (" + way + ")";
    if (!IsWellFormedUTF8(text.Text(), size_t(text.Length())))
        return Describe((std::string("ill-formed UTF-8 decoded from ") + encoding + " (" + way + ")").c_str(),
                        text.Text());
    return {};
}

}  // namespace

std::string CheckDecodeBytes(std::string_view input) {
    EnsureFuzzCore();
    std::string bytes(input.substr(0, input.find('\0')));
    for (const EncodingRow& row : EncodingRows()) {
        String8 decoded;
        gTextHooks->DecodeBytes(bytes.c_str(), row.number, decoded);
        std::string failure = CheckDecoded(decoded, row.ianaName, "hooks");
        if (!failure.empty()) return failure;
        String8 made(bytes.c_str(), row.number);
        String8 inPlace(bytes.c_str());
        inPlace.DecodeInPlace(row.number);
        if (row.number == kEncodingUTF8) {
            // Copied unchanged, valid or not.
            if (made != inPlace || !made.EqualsText(bytes.c_str())) return "UTF-8 bytes are not kept as they are";
            continue;
        }
        if (made != decoded || inPlace != decoded)
            return std::string("the ways to decode ") + row.ianaName + " disagree";
    }
    return {};
}
