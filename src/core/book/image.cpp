/*
 * Creates picture descriptions and exchanges two of them; Swap trades the fields one by one, so a
 * new field needs its own line there.
 */
#include "core/book/image.h"

#include <utility>

namespace Book {

Image::Image() = default;

Image::Image(const String8& fileName) : url(fileName), border(false), shadow(false) {}

void Image::Swap(Image& other) {
    url.Swap(other.url);
    caption.Swap(other.caption);
    href.Swap(other.href);
    std::swap(scale, other.scale);
    std::swap(border, other.border);
    std::swap(shadow, other.shadow);
    std::swap(fill, other.fill);
    std::swap(width, other.width);
}

}  // namespace Book
