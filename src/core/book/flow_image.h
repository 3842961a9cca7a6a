#pragma once
// FlowImage: the "img" element, a picture of the book with caption, link, scale, frame,
// width, alignment and breaks. Without a file name it shows the book's cover picture.
// It emits one image block.

#include <cstdint>

#include "core/book/flow.h"
#include "core/book/image.h"

namespace Book {

class FlowImage : public Flow {
public:
    FlowImage() : Flow(kElementImg) {}
    FlowImage(const FlowImage& other);
    Flow* Clone() const override;
    void ReadAttributes(BookElement& source, FlowBook* book) override;
    void StoreAttributes() override;
    void EmitBlocks(List& blocks, bool withInlineDiagrams, Flow* previous, const LanguageSet& languages) override;
    bool ShowsContent(const LanguageSet&) const override { return true; }

    // The name ends with "jpg" or "jpeg" (case matters): photographs get a frame.
    bool IsJpeg() const;
    // The picture file under the resources folder; false when it is missing or the name
    // leads outside that folder.
    bool ResolvePicturePath(String8& path) const;

    Image image;
    bool linkValid = false;
    int32_t align = 3;  // 0 left, 1 centre, 2 right, 3 none given
    bool columnBreak = false;
    bool pageBreak = false;

private:
    void CoverName(FlowBook* book, String8& out) const;
};

bool IsJpegName(const String8& name);

}  // namespace Book
