#pragma once
// Colours of the board, its marks and the panels. A packed colour holds red in bits 0-7,
// green 8-15, blue 16-23 and alpha 24-31 (255 is opaque); every colour made here is opaque.

#include <cstdint>

using PackedColor = uint32_t;

constexpr PackedColor PackRGBA(int red, int green, int blue, int alpha = 255) {
    return PackedColor(red & 255) | (PackedColor(green & 255) << 8) | (PackedColor(blue & 255) << 16) |
           (PackedColor(alpha & 255) << 24);
}
constexpr int RedOf(PackedColor c) { return int(c & 255); }
constexpr int GreenOf(PackedColor c) { return int((c >> 8) & 255); }
constexpr int BlueOf(PackedColor c) { return int((c >> 16) & 255); }
constexpr int AlphaOf(PackedColor c) { return int(c >> 24); }

// The colour of a drawing role 1..53, most board roles derived from the board-colour
// options 5-9 (read at every call). Any other role is opaque black. lighten moves each
// component a third of the way to white, darken then takes four fifths of it.
PackedColor ColorForRole(int role, bool lighten, bool darken);

// The fixed colour of an interface colour index 1..23; any other index gives 0xffecccb8.
PackedColor ColorForIndex(int index);

// Shift a colour in hue-saturation-value space: darker and more saturated, or lighter
// and less saturated, by a factor 0..1.
PackedColor DarkenColor(const PackedColor& color, double factor);
PackedColor LightenColor(const PackedColor& color, double factor);
