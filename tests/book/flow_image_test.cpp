// Image elements: frame defaults by file name, the cover picture, storing back, image
// blocks and their captions, and picture files found only under the resources folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/base/file_stream.h"
#include "core/book/book_block.h"
#include "core/book/flow_book.h"
#include "core/book/flow_image.h"
#include "core/book/paragraph.h"
#include "core/book/text_run.h"
#include "core/settings/language_ids.h"
#include "support/recording_hooks.h"
#include "support/temp_folder.h"

namespace {

using Book::FlowBook;
using Book::FlowImage;

// Reads ::img elements from source text and checks their attributes, their stored text, their
// layout blocks and the picture files they can name. ImageBook owns both the book and the emitted
// blocks, so the pointers from Img and Blocks hold only while it lives. Blocks picks the image
// blocks out of everything the book emits. StoredImage runs StoreAttributes before writing, which
// changes the element, so the fields are checked first.
struct ImageBook {
    explicit ImageBook(const std::string& elements, const char* bookHeader = "::book(#mybook)") {
        book.reset(FlowBook::ReadText((std::string(bookHeader) + "\n\n::chapter(#c)\n\n" + elements).c_str()));
    }
    FlowImage* Img(const char* id) const { return dynamic_cast<FlowImage*>(book->FindById(String8(id))); }
    std::vector<Book::BookBlockImage*> Blocks(const LanguageSet& languages) {
        book->EmitBookBlocks(blocks, false, false, false, languages);
        std::vector<Book::BookBlockImage*> images;
        for (int i = 0; i < blocks.Count(); ++i)
            if (auto* image = dynamic_cast<Book::BookBlockImage*>(Book::BlockAt(blocks, i))) images.push_back(image);
        return images;
    }
    // Runs before the members go, so the blocks are deleted while the book they refer to still
    // exists.
    ~ImageBook() { Book::DeleteBlocks(blocks); }
    std::unique_ptr<FlowBook> book;
    List blocks;
};

std::string StoredImage(Book::Flow* flow) {
    flow->StoreAttributes();
    FileStream out(FileStream::kTextOutput);
    flow->element.WriteSource(out);
    out.Flush();
    std::string text = out.outputText.Text();
    return text.substr(text.find_first_not_of('\n'));
}

LanguageSet Languages(std::initializer_list<int> ids) {
    LanguageSet set;
    for (int id : ids) set.Add(id);
    return set;
}

struct ImageCase {
    const char* element;
    const char* url;
    bool border, shadow;
    double scale;
    int width;
    const char* message;
    const char* stored;
};

TEST(FlowImageTest, AttributesTheirDefaultsAndStoringBack) {
    // Names ending in lower-case .jpg or .jpeg get a border and a shadow by default, .JPG and .png
    // do not, and an attribute changes just its own one of the two. Without a url the name is the
    // book's id plus "_cover.jpg". A default is not stored, so scale=1 disappears while 0.5 is
    // written as "0.500". The width "quarter" stays in the text and leaves 0 without a message; a
    // bad align is reported and dropped.
    const ImageCase cases[] = {
        {"::img(#i) url=photo.jpg", "photo.jpg", true, true, 1.0, 0, "", "::img(#i) url=\"photo.jpg\""},
        {"::img(#i) url=photo.jpeg border=0", "photo.jpeg", false, true, 1.0, 0, "", "::img(#i) url=\"photo.jpeg\" border=0"},
        {"::img(#i) url=PHOTO.JPG", "PHOTO.JPG", false, false, 1.0, 0, "", "::img(#i) url=\"PHOTO.JPG\""},
        {"::img(#i) url=diagram.png shadow=1", "diagram.png", false, true, 1.0, 0, "",
         "::img(#i) url=\"diagram.png\" shadow=1"},
        {"::img(#i)", "mybook_cover.jpg", true, true, 1.0, 0, "", "::img(#i)"},
        {"::img(#i) url=a.png scale=0.5", "a.png", false, false, 0.5, 0, "", "::img(#i) url=\"a.png\" scale=\"0.500\""},
        {"::img(#i) url=a.png scale=1", "a.png", false, false, 1.0, 0, "", "::img(#i) url=\"a.png\""},
        {"::img(#i) url=a.png width=quarter", "a.png", false, false, 1.0, 0, "", "::img(#i) url=\"a.png\" width=quarter"},
        {"::img(#i) url=a.png width=third", "a.png", false, false, 1.0, 3, "", "::img(#i) url=\"a.png\" width=third"},
        {"::img(#i) url=a.png align=middle", "a.png", false, false, 1.0, 0, "align must be left, right, or center",
         "::img(#i) url=\"a.png\""},
        {"::img(#i) url=a.png break=sideways", "a.png", false, false, 1.0, 0, "sideways",
         "::img(#i) url=\"a.png\" break=sideways"},
    };
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.element);
        ImageBook b(std::string(c.element) + "\n");
        FlowImage* i = b.Img("i");
        ASSERT_NE(i, nullptr);
        EXPECT_STREQ(i->image.url.Text(), c.url);
        EXPECT_EQ(i->image.border, c.border);
        EXPECT_EQ(i->image.shadow, c.shadow);
        EXPECT_DOUBLE_EQ(i->image.scale, c.scale);
        EXPECT_EQ(i->image.width, c.width);
        EXPECT_STREQ(i->element.messages.Text(), c.message);
        EXPECT_EQ(StoredImage(i), c.stored);
    }
    // A cover named by the book takes the place of the name made from its id.
    ImageBook covered("::img(#i)\n", "::book(#mybook) cover=front.png");
    EXPECT_STREQ(covered.Img("i")->image.url.Text(), "front.png");
}

TEST(FlowImageTest, BlocksFloatOnlyWithAnAlignment) {
    // The first image has half width but no alignment, the second has both, and the third is
    // aligned at full width; only the second floats.
    ImageBook b("::img(#a) url=a.png width=half\n\n::img(#b) url=b.png width=half align=right href=c break=page\n\n"
                "::img(#c) url=c.png align=left href=nowhere ca_en=Cat ca_de=Katze\n");
    auto images = b.Blocks(Languages({kLanguageEnglish, kLanguageGerman}));
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0]->alignment, 3);
    EXPECT_FALSE(images[0]->IsFloating());
    EXPECT_EQ(images[0]->GetFlowImage(), b.Img("a"));
    EXPECT_TRUE(images[0]->label.IsEmpty());
    EXPECT_TRUE(images[1]->IsFloating());
    EXPECT_TRUE(images[1]->pageBreak);
    EXPECT_STREQ(images[1]->label.Text(), "c");
    // A full-width picture never floats.
    EXPECT_FALSE(images[2]->IsFloating());
    EXPECT_STREQ(images[2]->label.Text(), "-");
    EXPECT_STREQ(images[2]->GetCaption().Text(), "Cat\nKatze");
    // A caption whose link leads nowhere is set in style 13, italic.
    Book::Paragraph caption;
    images[2]->FillCaptionParagraph(caption);
    // The paragraph breaks the line with a line separator.
    EXPECT_STREQ(caption.Text().Text(), "Cat\u2028Katze");
    bool styled = false;
    for (Book::TextRun* run : caption.Runs()) {
        auto* style = dynamic_cast<Book::TextRunWithStyle*>(run);
        // The run must cover the whole caption. Its end is counted in code points: 3 for Cat, 1
        // for the separator and 5 for Katze make 9, while the UTF-8 text has 11 bytes.
        if (style && style->style == 13 && style->start == 0 && style->end == caption.Text().CodePointCount())
            styled = true;
    }
    EXPECT_TRUE(styled);
}

TEST(FlowImageTest, PictureFilesOnlyUnderTheResourcesFolder) {
    TempFolder root;
    const std::string resources = root.File("resources");
    std::filesystem::create_directory(resources);
    root.Write("secret.jpg", "x");
    root.Write("resources/photo.jpg", "x");
    // The link lies inside the folder but leads to a file outside it, so a check of the name alone
    // would accept it.
    std::filesystem::create_symlink(root.File("secret.jpg"), resources + "/link.jpg");
    RecordingFileHooks files(resources.c_str());
    struct PictureCase {
        std::string url;
        bool found;
    };
    // Of these only the plain name of a real file in the folder is found. The absolute path and
    // ../secret.jpg name an existing file outside; resources/../photo.jpg is refused although
    // shortening it as text would give photo.jpg.
    const PictureCase cases[] = {
        {"photo.jpg", true},  {"../secret.jpg", false},           {root.File("secret.jpg"), false},
        {"link.jpg", false},  {"resources/../photo.jpg", false}, {"missing.jpg", false},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.url);
        ImageBook b("::img(#i) url=\"" + c.url + "\"\n");
        String8 path;
        EXPECT_EQ(b.Img("i")->ResolvePicturePath(path), c.found);
        // The result is the canonical path, so the expected one is resolved as well, in case the
        // temporary folder is itself reached through a link.
        if (c.found) EXPECT_EQ(std::string(path.Text()), std::filesystem::canonical(resources + "/photo.jpg").string());
    }
}

}  // namespace
