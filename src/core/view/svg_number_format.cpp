#include "core/view/svg_number_format.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Appends the digits of n (at least 0).
void AppendDigits(String8& out, long long n) {
    char digits[24];
    int i = 0;
    do {
        digits[i++] = char('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (i > 0) out.AppendChar(digits[--i]);
}

}  // namespace

void AppendSvgDecimal(String8& out, double value) {
    // The diagram's numbers are whole or a few thousandths: written without printf.
    // When value * 1000 rounds to a whole number the value lies far closer to it than
    // half a thousandth, so this gives what %.3f gives.
    const double thousandths = value * 1000;
    if (std::fabs(thousandths) < 1e15 && thousandths == std::nearbyint(thousandths)) {
        long long k = static_cast<long long>(thousandths);
        if (k < 0) {
            out.AppendChar('-');
            k = -k;
        }
        AppendDigits(out, k / 1000);
        int fraction = int(k % 1000);
        if (fraction != 0) {
            out.AppendChar('.');
            for (int unit = 100; fraction != 0; unit /= 10) {
                out.AppendChar(char('0' + fraction / unit));
                fraction %= unit;
            }
        }
        return;
    }
    char text[64];
    if (!std::isfinite(value) || std::snprintf(text, sizeof text, "%.3f", value) >= int(sizeof text)) {
        out.AppendChar('0');
        return;
    }
    // %.3f rounds the exact binary value to nearest, ties to even.
    int n = int(std::strlen(text));
    while (text[n - 1] == '0') --n;
    if (text[n - 1] == '.') --n;
    text[n] = 0;
    out.Append(std::strcmp(text, "-0") == 0 ? "0" : text);
}

void AppendSvgPlain(String8& out, double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    out.Append(text);
    if (std::strpbrk(text, ".en") == nullptr) out.Append(".0");
}
