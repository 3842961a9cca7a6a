/*
 * Converts between UTF-8 and UTF-16 through ICU in two passes: the first call has no buffer and
 * only measures, the second fills a buffer of that size, and a failure gives an empty string.
 */
#include "platform/icu_text.h"

#include <unicode/ustring.h>

#include <vector>

std::string UTF16ToUTF8(const UChar* text, int32_t length) {
    std::string out;
    UErrorCode status = U_ZERO_ERROR;
    int32_t needed = 0;
    u_strToUTF8WithSub(nullptr, 0, &needed, text, length, 0xFFFD, nullptr, &status);
    // Measuring a non-empty result ends in U_BUFFER_OVERFLOW_ERROR, which is expected here; the
    // status is reset afterwards because ICU functions do nothing when handed a failing one.
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return out;
    out.resize(size_t(needed));
    status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), needed, &needed, text, length, 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) out.clear();
    return out;
}

std::string RepairUTF8(const char* bytes, size_t length) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t needed = 0;
    u_strFromUTF8WithSub(nullptr, 0, &needed, bytes, int32_t(length), 0xFFFD, nullptr, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {};
    // The extra unit leaves room for ICU's terminating NUL.
    std::vector<UChar> units(size_t(needed) + 1);
    status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(units.data(), int32_t(units.size()), &needed, bytes, int32_t(length), 0xFFFD, nullptr,
                         &status);
    if (U_FAILURE(status)) return {};
    return UTF16ToUTF8(units.data(), needed);
}
