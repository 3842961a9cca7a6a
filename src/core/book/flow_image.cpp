/*
 * Reads a picture's attributes into typed fields, writes them back and hands the layout one block.
 * Reading and storing work out the cover name and the frame defaults in the same way, so a value
 * equal to its default can be left out of the source. The file name has to be settled first,
 * because the frame defaults depend on its ending.
 */
#include "core/book/flow_image.h"

#include "core/base/hooks.h"
#include "core/book/book_attribute.h"
#include "core/book/book_block.h"
#include "core/book/flow_book.h"
#include "core/settings/language_ids.h"

namespace Book {

namespace {

const char* const kAlignNames[] = {"left", "center", "right"};

}  // namespace

bool IsJpegName(const String8& name) { return name.EndsWith("jpg", true) || name.EndsWith("jpeg", true); }

FlowImage::FlowImage(const FlowImage& other)
    : Flow(other), image(other.image), linkValid(other.linkValid), align(other.align) {}

Flow* FlowImage::Clone() const { return new FlowImage(*this); }

bool FlowImage::IsJpeg() const { return IsJpegName(image.url); }

void FlowImage::CoverName(FlowBook* book, String8& out) const {
    out.Clear();
    if (book) book->CoverFileName(kLanguageEnglish, out);
}

void FlowImage::ReadAttributes(BookElement& e, FlowBook* book) {
    const BookAttributeList& attrs = e.attributes;
    image.url = attrs.GetText(kAttrUrl);
    // The cover's name goes into the URL itself, so the frame defaults below see it too. Without a
    // book the URL stays empty.
    if (image.url.IsEmpty()) CoverName(book, image.url);
    attrs.GetLangString(kAttrCa, image.caption);
    image.href = attrs.GetText(kAttrHref);
    image.scale = attrs.GetReal(kAttrScale, 1.0);
    // "photo.jpg" has border and shadow unless the source turns them off; "plan.png" has neither
    // unless it asks for them.
    const bool framed = IsJpeg();
    image.border = attrs.GetBool(kAttrBorder, framed);
    image.shadow = attrs.GetBool(kAttrShadow, framed);
    image.fill = attrs.GetBool(kAttrFill, false);

    String8 alignName = attrs.GetText(kAttrAlign);
    if (alignName.EqualsText("left")) align = 0;
    else if (alignName.EqualsText("center")) align = 1;
    else if (alignName.EqualsText("right")) align = 2;
    else if (!alignName.IsEmpty()) AddMessage("align must be left, right, or center");

    String8 widthName = attrs.GetText(kAttrWidth);
    // Any other width, a misspelt one included, counts as 0 without a message.
    image.width = widthName.EqualsText("half") ? 2 : widthName.EqualsText("third") ? 3 : 0;

    String8 breakName = attrs.GetText(kAttrBreak);
    pageBreak = breakName.EqualsText("page");
    columnBreak = breakName.EqualsText("column");
    // "line" and "none" are accepted but set no flag; an unknown name is itself the message.
    if (!pageBreak && !columnBreak && !breakName.IsEmpty() && !breakName.EqualsText("line") &&
        !breakName.EqualsText("none"))
        AddMessage(breakName);
}

void FlowImage::StoreAttributes() {
    BookAttributeList& attrs = element.attributes;
    String8 cover;
    CoverName(GetBook(), cover);
    // A picture showing the cover gets no URL written here, so it follows the book if the cover's
    // name changes.
    if (!(image.url == cover)) attrs.SetText(kAttrUrl, image.url);
    attrs.SetLangString(kAttrCa, image.caption);
    attrs.SetTextOrRemove(kAttrHref, image.href);
    attrs.SetRealUnlessDefault(kAttrScale, image.scale, 3, 1.0);
    const bool framed = IsJpeg();
    attrs.SetBoolUnlessDefault(kAttrBorder, image.border, framed);
    attrs.SetBoolUnlessDefault(kAttrShadow, image.shadow, framed);
    attrs.SetBoolUnlessDefault(kAttrFill, image.fill, false);
    if (image.width == 2 || image.width == 3) attrs.SetText(kAttrWidth, String8(image.width == 2 ? "half" : "third"));
    // The range check guards the table index; 3, the value for no alignment, removes the
    // attribute.
    if (align >= 0 && align <= 2) attrs.SetText(kAttrAlign, String8(kAlignNames[align]));
    else attrs.Remove(kAttrAlign);
    if (pageBreak) attrs.SetText(kAttrBreak, String8("page"));
    else if (columnBreak) attrs.SetText(kAttrBreak, String8("column"));
}

void FlowImage::EmitBlocks(List& blocks, bool, Flow*, const LanguageSet& languages) {
    auto* block = new BookBlockImage(align);
    if (!image.href.IsEmpty()) block->label = linkValid ? image.href : String8("-");
    block->caption = image.caption;
    block->scale = float(image.scale);
    block->languages = languages;
    block->columnBreak = columnBreak;
    block->pageBreak = pageBreak;
    block->SetElement(this);
    // The list holds plain integers, so the pointer must become a BookBlock* first: an integer
    // can't be adjusted to the base class later.
    blocks.Append(reinterpret_cast<int64_t>(static_cast<BookBlock*>(block)));
}

bool FlowImage::ResolvePicturePath(String8& path) const {
    const String8 folder = gFileHooks ? gFileHooks->GetResourceFolder() : String8();
    return ResolveUnderFolder(folder, image.url, path);
}

}  // namespace Book
