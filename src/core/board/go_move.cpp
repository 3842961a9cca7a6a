/*
 * Turns a packed move into display text, using translated texts for the null point, passes and
 * resignations, and an optional colour prefix with the point text otherwise.
 */
#include "core/board/go_move.h"

#include "core/board/point_text.h"
#include "core/settings/text_lookup.h"

namespace {

constexpr int kNoMoveTextId = 3066;
constexpr int kPassTextId = 3064;
constexpr int kSpecialPassTextId = 3065;
constexpr int kBlackResignsTextId = 3253;
constexpr int kWhiteResignsTextId = 3254;
// The player starts at bit 10, so white (2) gives 2 << 10 = 0x800 and black (1) gives 0x400;
// player 0 is therefore written as black.
constexpr int32_t kWhiteBit = 0x800;  // the high bit of the player field

}  // namespace

void GoMove::AppendText(String8& text, bool withColor, int size) const {
    switch (GetPoint()) {
    case kNullPoint: text.Append(GetLangText(kNoMoveTextId)); return;
    case kPass: text.Append(GetLangText(kPassTextId)); return;
    case kSpecialPass: text.Append(GetLangText(kSpecialPassTextId)); return;
    case kResign:
        text.Append(GetLangText((m_packed & kWhiteBit) ? kWhiteResignsTextId : kBlackResignsTextId));
        return;
    default: break;
    }
    if (withColor) text.Append((m_packed & kWhiteBit) ? "W." : "B.");
    AppendPointText(GetPoint(), text, size);
}
