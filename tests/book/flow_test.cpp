// The flow tree: tree operations, search by ID, languages, writing a tree and error
// paragraphs.
#include <gtest/gtest.h>

#include <string>

#include "book/book_source_text.h"
#include "core/base/file_stream.h"
#include "core/book/flow.h"
#include "core/book/flow_book.h"
#include "core/book/flow_chapter.h"
#include "core/book/flow_para.h"
#include "core/settings/language_ids.h"

namespace {

using Book::Flow;
using Book::FlowBook;
using Book::FlowChapter;
using Book::FlowPara;

// A flow of an element type without a class of its own yet.
class PlainFlow : public Flow {
public:
    explicit PlainFlow(int type) : Flow(type) {}
    // Clone has to be overridden in each class, as only the class itself can make a copy of its
    // own type.
    Flow* Clone() const override { return new PlainFlow(*this); }
};

// A book as the loader will build it: chapters under the book, the other elements
// under the current chapter, each element moved into its flow.
FlowBook* LoadBook(const std::string& source) {
    // The caller owns the book; the tests hold it in a unique_ptr.
    auto* book = new FlowBook();
    Flow* chapter = nullptr;
    for (auto& element : book_test::ReadSource(source)) {
        int type = element->type;
        if (type == Book::kElementBook) {
            book->element.Swap(*element);
            // The book reads from its own element, so the swap comes first. It is the only flow
            // here whose attributes are read; the others just receive their elements.
            book->ReadAttributes(book->element, book);
            continue;
        }
        Flow* flow = nullptr;
        if (type == Book::kElementChapter) flow = new FlowChapter();
        else if (type == Book::kElementP) flow = new FlowPara();
        else flow = new PlainFlow(type);
        flow->element.Swap(*element);
        if (type == Book::kElementChapter) {
            book->AddChild(flow);
            chapter = flow;
            continue;
        }
        // An element before the first chapter gets a chapter made for it, which also takes the
        // elements that follow until the source opens another.
        if (!chapter) {
            chapter = new FlowChapter();
            book->AddChild(chapter);
        }
        chapter->AddChild(flow);
    }
    return book;
}

// As the chapter finishing does: an error paragraph for each element with messages.
void AddErrorParagraphs(Flow* flow) {
    // The children are done before the flow's own error paragraph is added, so the loop does not
    // visit the paragraph added at this level.
    for (int i = 0; i < flow->ChildCount(); ++i) AddErrorParagraphs(flow->ChildAt(i));
    // The answer is null for a flow without messages. Otherwise the paragraph goes last, after the
    // flow's other children.
    if (FlowPara* error = flow->MakeErrorParagraph()) flow->AddChild(error);
}

std::string WriteTree(Flow* root) {
    FileStream out(FileStream::kTextOutput);
    int depth = 0;
    root->WriteTree(out, depth);
    out.Flush();
    return out.outputText.Text();
}

std::string Ids(const Flow* flow) {
    std::string ids;
    // A space follows each ID, the last one too, so the expected strings end in a space.
    for (int i = 0; i < flow->ChildCount(); ++i) ids += std::string(flow->ChildAt(i)->element.id.Text()) + " ";
    return ids;
}

Flow* Para(const char* id) {
    auto* p = new FlowPara();
    p->element.id.AssignText(id);
    return p;
}

TEST(FlowTree, InsertAndRemoveChildren) {
    FlowChapter chapter;
    Flow* a = Para("a");
    // A null position appends. The order grows from "a" to "a c", then "first a c", then "first a
    // b c".
    chapter.InsertChildBefore(nullptr, a);
    Flow* c = Para("c");
    chapter.InsertChildBefore(nullptr, c);
    chapter.InsertChildBefore(a, Para("first"));
    chapter.InsertChildBefore(c, Para("b"));
    EXPECT_EQ(Ids(&chapter), "first a b c ");
    EXPECT_EQ(c->owner, &chapter);
    chapter.RemoveChild(a);
    FlowPara stranger;
    // A flow that is no child, and null, leave the list as it is. The stranger lives on the stack,
    // so RemoveChild must not delete what it does not find.
    chapter.RemoveChild(&stranger);
    chapter.RemoveChild(nullptr);
    EXPECT_EQ(Ids(&chapter), "first b c ");
    chapter.element.id.AssignText("x");
    chapter.ordinal = 3;
    // Clear resets the element as well as the children, so even the type is 0 afterwards and no
    // longer that of a chapter.
    chapter.Clear();
    EXPECT_EQ(chapter.ChildCount(), 0);
    EXPECT_EQ(chapter.ordinal, 0);
    EXPECT_EQ(chapter.element.type, 0);
}

TEST(FlowTree, FindByIdInPreOrder) {
    // The second chapter and a paragraph in the first share an ID. A search level by level would
    // answer the chapter, a pre-order one answers the paragraph.
    std::unique_ptr<FlowBook> book(LoadBook("::chapter(#one)\n\n::p(#intro) x\n\n::chapter(#intro)\n\n::p(#two) y"));
    Flow* found = book->FindById(String8("intro"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->element.type, Book::kElementP);  // the paragraph of chapter one comes first

    std::unique_ptr<FlowBook> other(LoadBook("::chapter(#dup)\n\n::p(#dup) x\n\n::chapter\n\n::p(#deep) y"));
    // A flow is tested before its children, so the chapter wins over its own paragraph with the
    // same ID.
    EXPECT_EQ(other->FindById(String8("dup"))->element.type, Book::kElementChapter);
    Flow* deep = other->FindById(String8("deep"));
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->GetChapter(), other->ChildAt(1));
    EXPECT_EQ(deep->GetBook(), other.get());
    EXPECT_EQ(other->FindById(String8("none")), nullptr);
    // GetBook and GetChapter look at the owners only: a book is not its own book, nor a chapter
    // its own chapter.
    EXPECT_EQ(other->GetBook(), nullptr);
    EXPECT_EQ(other->ChildAt(0)->GetChapter(), nullptr);
    EXPECT_TRUE(FlowChapter().GetBook() == nullptr);
}

TEST(FlowTree, LanguagesComeFromTheNearestOwner) {
    // The first chapter names German and its paragraph nothing, so the paragraph inherits. The
    // second chapter names nothing, but its paragraph names English.
    std::unique_ptr<FlowBook> book(LoadBook("::chapter_de\n\nText\n\n::chapter\n\n::en Text"));
    LanguageSet german;
    german.Add(kLanguageGerman);
    EXPECT_EQ(book->ChildAt(0)->ChildAt(0)->GetLanguages(), german);
    // With no language on the chapter or the book, the answer is English together with neutral.
    LanguageSet fallback;
    fallback.Add(kLanguageEnglish);
    fallback.Add(kLanguageNeutral);
    EXPECT_EQ(book->ChildAt(1)->GetLanguages(), fallback);
    LanguageSet english;
    english.Add(kLanguageEnglish);
    EXPECT_EQ(book->ChildAt(1)->ChildAt(0)->GetLanguages(), english);
    // Languages set on the book replace that fallback for a chapter without its own, with nothing
    // to refresh in the chapter.
    book->SetLanguages(german);
    EXPECT_EQ(book->ChildAt(1)->GetLanguages(), german);
}

TEST(FlowTree, CloneIsADetachedCopyWithoutAttributes) {
    std::unique_ptr<FlowBook> book(LoadBook("::chapter(#contents) fullWidth=1\n\n::p(#a) box=1 x\n\nplain"));
    Flow* chapter = book->ChildAt(0);
    EXPECT_TRUE(chapter->IsContents());
    std::unique_ptr<Flow> copy(chapter->Clone());
    EXPECT_EQ(copy->owner, nullptr);
    // The chapter was read with fullWidth=1, so this shows that the copy drops attributes that
    // were there.
    EXPECT_TRUE(copy->element.attributes.IsEmpty());
    ASSERT_EQ(copy->ChildCount(), 2);
    // The children are copied too, and their owner is the copy, not the chapter they came from.
    EXPECT_EQ(copy->ChildAt(0)->owner, copy.get());
    EXPECT_STREQ(copy->ChildAt(0)->element.text.Text(), "x");
    EXPECT_NE(dynamic_cast<FlowPara*>(copy->ChildAt(1)), nullptr);
}

TEST(FlowTree, WriteTreeLeavesOutIncludedElementsAndNotes) {
    std::unique_ptr<FlowBook> book(LoadBook(
        "::book title=T\n\n::chapter\n\nBefore\n\n::include url=\"three.txt\"\n\nOne\n\nTwo\n\nThree\n\n::include\n\n"
        "A note\n\nAfter"));
    Flow* chapter = book->ChildAt(0);
    // Counting from 0, the chapter holds Before, the include, One, Two, Three, the closing
    // include, the note and After, so the note is child 6.
    chapter->ChildAt(6)->SetNote(true);
    // What lies between the include with a url and the one without is left out, and so is the
    // closing include itself. A later reading can get that text from the url again.
    EXPECT_EQ(WriteTree(book.get()),
              "\n\n::book title=T\n\n\n\n::chapter\n\nBefore\n\n\n::include url=\"three.txt\"\n\nAfter");
}

TEST(FlowTree, ErrorParagraphOfTheMessages) {
    FlowPara p;
    EXPECT_EQ(p.MakeErrorParagraph(), nullptr);
    p.AddMessage(String8("first problem"));
    p.AddMessage(String8("second problem\n\n"));
    std::unique_ptr<FlowPara> error(p.MakeErrorParagraph());
    ASSERT_NE(error, nullptr);
    // One line break joins the messages, and those at the end of the last one are cut.
    EXPECT_STREQ(error->source.Text(), "first problem\nsecond problem");
    EXPECT_TRUE(error->isError);
    EXPECT_FALSE(error->parsesText);
    EXPECT_FALSE(error->IsNote());
}

// Error paragraphs are children of their element but are not saved: a book with
// problems saved and read again has the same messages, not another copy of them as text.
TEST(FlowTree, SavingDoesNotTurnMessagesIntoParagraphs) {
    // The source has to raise messages, as with the attribute stlye. Without them there would be
    // no error paragraphs and the comparisons below would prove nothing.
    const std::string source = "::chapter\n\n::p stlye=x Text\n\n::dia title=x\n\n::zz Odd";
    std::unique_ptr<FlowBook> book(LoadBook(source));
    AddErrorParagraphs(book.get());
    std::string saved = WriteTree(book.get());
    std::unique_ptr<FlowBook> again(LoadBook(saved));
    AddErrorParagraphs(again.get());
    // Saving must be stable: if error paragraphs were written, the second reading would take them
    // for ordinary text and the second saved text would be longer.
    EXPECT_EQ(WriteTree(again.get()), saved);
    // The chapter's direct children are compared after both books have had their error paragraphs
    // added, so the counts match only when none came back from the saved text.
    EXPECT_EQ(again->ChildAt(0)->ChildCount(), book->ChildAt(0)->ChildCount());
    EXPECT_EQ(saved.find("unknown"), std::string::npos);
}

}  // namespace
