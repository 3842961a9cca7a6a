#include "core/view/svg_number_format.h"

#include <cmath>
#include <cstdio>
#include <cstring>

void AppendSvgDecimal(String8& out, double value) {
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
