/*
 * Picks one of four named images by colour and shading. The options are read on every call, so a
 * changed setting takes effect with the next image asked for.
 */
#include "kit/stone_images.h"

#include <QString>

#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "kit/named_images.h"

namespace {

const QImage& StoneImage(int color, bool shaded) {
    const bool black = color == 1;
    if (shaded) return NamedImage(black ? QStringLiteral("black_stone_shaded.png") : QStringLiteral("white_stone_shaded.png"));
    return NamedImage(black ? QStringLiteral("black_stone.png") : QStringLiteral("white_stone.png"));
}

bool WantsShadedStones() { return GetIntOption(kOptStoneQuality) != 0 && GetIntOption(kOptBlackWhiteDiagrams) == 0; }

}  // namespace

const QImage& stoneImageOfColor(int color) { return StoneImage(color, WantsShadedStones()); }

// The limit itself still counts as large enough: 5 may be shaded, 4.9 is flat.
const QImage& stoneImageOfColor(int color, double size) { return StoneImage(color, WantsShadedStones() && size >= 5); }
