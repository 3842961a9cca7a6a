/*
 * Computes the packed colours of drawing roles and interface indexes, and shifts colours in
 * hue-saturation-value space. A role takes its base colour from a board family worked out from
 * three options, from a stone-grey option, or from a fixed table, and ColorForRole then applies
 * the lighten and darken steps in integers. DarkenColor and LightenColor convert to HSV, change
 * saturation and value, and convert back through the same sector formula the board families use.
 * Nothing is cached, so a changed option shows at the next call.
 */
#include "core/view/colors.h"

#include <algorithm>
#include <cmath>

#include "core/settings/options.h"

namespace {

// A component in 0..255 scale truncated toward zero. The small allowance keeps results
// such as 252/255*255 from falling to 251 through rounding of the binary fractions.
int Channel(double x) {
    int c = int(x + 1e-7);
    // PackRGBA keeps only the low eight bits, so without the clamp a component of 256 would wrap
    // to 0.
    return std::clamp(c, 0, 255);
}

PackedColor Grey(int level) { return PackRGBA(level, level, level); }

// Hue-sector conversion; v255 is the value already scaled to 0..255. A sector outside
// 1..5 (negative hues, 360 and above) takes the sector-0 formula.
PackedColor FromHSV(double hue, double s, double v255) {
    // Hue 90 with s 0.5 and v255 200 gives sector 1 and f 0.5, hence p 100 and q 150, and the
    // colour (150, 200, 100).
    double sector = std::floor(hue / 60.0);
    double f = hue / 60.0 - sector;
    double p = v255 * (1 - s);
    double q = v255 * (1 - s * f);
    double t = v255 * (1 - s * (1 - f));
    double r, g, b;
    switch (int(sector)) {
        case 1: r = q; g = v255; b = p; break;
        case 2: r = p; g = v255; b = t; break;
        case 3: r = p; g = q; b = v255; break;
        case 4: r = t; g = p; b = v255; break;
        case 5: r = v255; g = p; b = q; break;
        default: r = v255; g = t; b = p; break;
    }
    return PackRGBA(Channel(r), Channel(g), Channel(b));
}

enum class Family { kDarkFrame, kDeepBoard, kBoard, kLightBoard, kPaleBoard, kNone };

// A role that yields kNone goes on to the stone greys and the fixed table in BaseColorOfRole.
Family FamilyOfRole(int role) {
    switch (role) {
        case 5: return Family::kDarkFrame;
        case 6: case 10: case 12: return Family::kDeepBoard;
        case 7: case 14: case 17: case 18: return Family::kBoard;
        case 8: case 11: case 13: case 16: return Family::kLightBoard;
        case 9: return Family::kPaleBoard;
        default: return Family::kNone;
    }
}

// Each family scales the saturation S and the darkness D by its own factor; D is subtracted from
// 255, so a larger option value gives a darker board. With S 70 and D 35 the value is 215 for the
// deep board, 220 for the plain one, 225 for the light one and 245 for the pale one. Factors above
// 1 are capped at 255 so that saturation stays at most 1 and the value does not go negative.
PackedColor BoardFamilyColor(Family family) {
    double h = GetIntOption(kOptBoardColorHue);
    double S = GetIntOption(kOptBoardColorSat);
    double D = GetIntOption(kOptBoardColorVal);
    double s = 0, v255 = 0;
    switch (family) {
        case Family::kDarkFrame:
            s = std::min(2 * S, 255.0) / 255;
            v255 = 0.7 * (255 - std::min(2 * D, 255.0));
            break;
        case Family::kDeepBoard:
            s = std::min(8 * S / 7, 255.0) / 255;
            v255 = 255 - std::min(8 * D / 7, 255.0);
            break;
        case Family::kBoard:
            s = S / 255;
            v255 = 255 - D;
            break;
        case Family::kLightBoard:
            s = (6 * S / 7) / 255;
            v255 = 255 - 6 * D / 7;
            break;
        case Family::kPaleBoard:
            s = (2 * S / 7) / 255;
            v255 = 255 - 2 * D / 7;
            break;
        case Family::kNone:
            break;
    }
    if (s == 0) return Grey(Channel(v255));
    return FromHSV(h, s, v255);
}

struct FixedRole {
    int role;
    uint8_t r, g, b;
};

constexpr FixedRole kFixedRoles[] = {
    {1, 255, 255, 255}, {4, 220, 220, 220}, {15, 245, 234, 218}, {19, 167, 167, 167},
    {20, 191, 191, 191}, {21, 215, 215, 215}, {22, 79, 79, 79},  {23, 127, 127, 127},
    {24, 255, 0, 0},     {25, 255, 127, 127}, {26, 255, 191, 191}, {27, 191, 0, 0},
    {28, 0, 0, 255},     {29, 127, 255, 255}, {30, 191, 255, 255}, {31, 0, 0, 191},
    {32, 0, 0, 175},     {33, 0, 0, 255},     {34, 0, 191, 0},     {35, 127, 255, 127},
    {36, 191, 255, 191}, {37, 0, 95, 0},      {38, 255, 255, 0},   {39, 255, 255, 127},
    {40, 255, 255, 191}, {41, 191, 191, 0},   {42, 255, 160, 66},  {43, 174, 125, 69},
    {44, 240, 232, 209}, {45, 200, 168, 133}, {46, 185, 145, 100}, {47, 112, 0, 138},
    {48, 118, 80, 124},  {49, 64, 156, 249},  {50, 64, 156, 249},  {51, 235, 120, 18},
    {52, 1, 68, 207},    {53, 184, 204, 236},
};

PackedColor BaseColorOfRole(int role) {
    Family family = FamilyOfRole(role);
    if (family != Family::kNone) return BoardFamilyColor(family);
    if (role == 2) return Grey(GetIntOption(kOptBlackStoneColor) & 255);
    if (role == 3) return Grey(GetIntOption(kOptWhiteStoneColor) & 255);
    for (const FixedRole& f : kFixedRoles) {
        if (f.role == role) return PackRGBA(f.r, f.g, f.b);
    }
    return PackRGBA(0, 0, 0);
}

struct HSV {
    int hue;  // whole degrees 0..359
    double s;
    double v;  // 0..1
};

HSV ToHSV(PackedColor c) {
    double r = RedOf(c) / 255.0, g = GreenOf(c) / 255.0, b = BlueOf(c) / 255.0;
    double M = std::max({r, g, b});
    double m = std::min({r, g, b});
    double d = M - m;
    double s = M == 0 ? 0 : d / M;
    double h = 0;
    // A grey has d = 0, so the hue division must be skipped; its hue stays 0.
    if (s != 0) {
        if (r == M) h = (g - b) / d;
        else if (g == M) h = 2 + (b - r) / d;
        else h = 4 + (r - g) / d;
        h *= 60;
        // Reds that lean towards blue come out negative: (255, 0, 51) gives -0.2 * 60 = -12,
        // stored as 348.
        if (h < 0) h += 360;
    }
    return HSV{int(h), s, M};
}

PackedColor FromShiftedHSV(int hue, double s, double v) {
    if (s == 0) return Grey(Channel(255 * v));
    // The sector is the whole-degree hue divided by 60, its fraction what is left.
    return FromHSV(hue, s, 255 * v);
}

}  // namespace

PackedColor ColorForRole(int role, bool lighten, bool darken) {
    PackedColor c = BaseColorOfRole(role);
    // The components are changed as integers, each division cutting the fraction: 100 lightened is
    // 455 / 3 = 151, and darkened after that 604 / 5 = 120.
    int rgb[3] = {RedOf(c), GreenOf(c), BlueOf(c)};
    if (lighten) {
        for (int& x : rgb) x = (2 * x + 255) / 3;
    }
    // Role 14 shares the plain board's base colour and is darkened on every call, but only once
    // even when darken is set too.
    if (darken || role == 14) {
        for (int& x : rgb) x = 4 * x / 5;
    }
    return PackRGBA(rgb[0], rgb[1], rgb[2]);
}

PackedColor ColorForIndex(int index) {
    static constexpr uint8_t kIndexColors[23][3] = {
        {195, 217, 250}, {218, 214, 212}, {218, 214, 212}, {188, 181, 178}, {240, 239, 237},
        {203, 200, 197}, {1, 68, 207},    {184, 204, 236}, {184, 204, 236}, {215, 226, 244},
        {121, 158, 219}, {1, 68, 207},    {63, 50, 41},    {216, 164, 122}, {245, 245, 245},
        {222, 215, 211}, {195, 198, 195}, {183, 178, 176}, {165, 157, 152}, {231, 224, 219},
        {222, 215, 211}, {255, 255, 255}, {103, 200, 239},
    };
    if (index < 1 || index > 23) return PackRGBA(184, 204, 236);
    const uint8_t* c = kIndexColors[index - 1];
    return PackRGBA(c[0], c[1], c[2]);
}

PackedColor DarkenColor(const PackedColor& color, double factor) {
    HSV hsv = ToHSV(color);
    // The saturation gain is scaled by s * (1 - s), so a grey stays grey and a full saturation
    // stays full. With factor 0.5, s 0.5 becomes 0.625 and the value is halved.
    double s = std::min(hsv.s + factor * hsv.s * (1 - hsv.s), 1.0);
    double v = hsv.v * (1 - factor);
    return FromShiftedHSV(hsv.hue, s, v);
}

PackedColor LightenColor(const PackedColor& color, double factor) {
    HSV hsv = ToHSV(color);
    double s = hsv.s * (1 - factor);
    // The value moves towards 1 by the given share of the remaining distance: 0.6 with factor 0.5
    // becomes 0.8. Factor 1 gives white, while factor 0 may still change a colour slightly because
    // ToHSV cuts the hue to whole degrees.
    double v = std::min(hsv.v + factor * (1 - hsv.v), 1.0);
    return FromShiftedHSV(hsv.hue, s, v);
}
