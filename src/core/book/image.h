#pragma once
// Image: the description of one picture of a book (file, caption, link, scale and
// framing). The picture file itself is opened by the drawing back end.

#include "core/base/string8.h"
#include "core/settings/lang_string.h"

namespace Book {

class Image {
public:
    // Border and shadow on: the look of an image element that names no file yet.
    Image();
    // A fixed picture such as a paragraph icon: no border, no shadow.
    explicit Image(const String8& fileName);
    Image(const Image& other) = default;
    Image& operator=(const Image& other) = default;
    virtual ~Image() = default;
    void Swap(Image& other);

    String8 url;
    LangString caption;
    String8 href;
    double scale = 1.0;
    bool border = true;
    bool shadow = true;
    bool fill = false;
    int width = 0;  // 0 default, 2 half, 3 third
};

}  // namespace Book
