#include "app/tg_board_image.h"

#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "kit/named_images.h"

namespace {

const QImage& StoneImage(int color, bool shaded) {
    if (color == 1) return NamedImage(shaded ? QStringLiteral("black_stone_shaded.png") : QStringLiteral("black_stone.png"));
    return NamedImage(shaded ? QStringLiteral("white_stone_shaded.png") : QStringLiteral("white_stone.png"));
}

bool ShadedStones() { return GetIntOption(kOptStoneQuality) != 0 && GetIntOption(kOptBlackWhiteDiagrams) == 0; }

}  // namespace

const QImage& TgBoardImage::stoneImageOfColor(int color) { return StoneImage(color, ShadedStones()); }

const QImage& TgBoardImage::stoneImageOfColor(int color, double size) {
    return StoneImage(color, ShadedStones() && size >= 5);
}
