#pragma once
// Flow: a node of a book's flow tree (the book, its chapters and their elements) that
// embeds the BookElement it was read from. A node owns its children; every flow class
// reads its typed fields from the element's attributes, stores them back before the
// element is written, and emits layout blocks.

#include <cstdint>

#include "core/base/list.h"
#include "core/book/book_element.h"
#include "core/settings/language_set.h"

class FileStream;

namespace Book {

class FlowBook;
class FlowChapter;
class FlowPara;

class Flow {
public:
    explicit Flow(int elementType);
    // A detached copy: the element without its attributes, every child cloned.
    Flow(const Flow& other);
    Flow& operator=(const Flow&) = delete;
    virtual ~Flow();

    virtual Flow* Clone() const = 0;
    virtual void ReadAttributes(BookElement& source, FlowBook* book);
    virtual void WriteSource(FileStream& stream);
    virtual void StoreAttributes();
    // The block list and its blocks come with the layout; until then nothing is emitted.
    virtual void EmitBlocks(List& blocks, bool withInlineDiagrams, Flow* previous, const LanguageSet& languages);
    virtual void PrepareText(const LanguageSet& languages);
    virtual bool ShowsContent(const LanguageSet& languages) const;
    virtual bool IsNote() const;
    virtual void SetNote(bool note);

    int ChildCount() const { return children.Count(); }
    // Walks the list to the index: loops over all children go through `children`.
    Flow* ChildAt(int index) const { return reinterpret_cast<Flow*>(children.GetAt(index)); }
    static Flow* OfValue(int64_t value) { return reinterpret_cast<Flow*>(value); }

    // Takes ownership of the child.
    void AddChild(Flow* child);
    // Before `before` (a child of this node); null appends.
    void InsertChildBefore(Flow* before, Flow* child);
    // Deletes the child; nothing happens when it is not one.
    void RemoveChild(Flow* child);
    void Clear();
    void AddMessage(const String8& message) { element.AddMessage(message); }
    void AddMessage(const char* message) { element.AddMessage(message); }
    // Pre-order: the node itself, then each child's subtree.
    Flow* FindById(const String8& id);
    FlowChapter* GetChapter() const;
    // On the book: the chapter key and position of the element in the first chapter that
    // holds it; the node itself gives its own ID and position 0.
    bool LocateInChapters(const Flow* target, String8& key, int& position) const;
    FlowBook* GetBook() const;
    void SetLanguages(const LanguageSet& languages) { element.languages = languages; }
    // Its own languages, else its owner's; {English, neutral} at the top.
    LanguageSet GetLanguages() const;
    bool IsContents() const { return element.id.EqualsText("contents"); }
    // Writes the node and its subtree at include depth 0: not the elements an include
    // brought in, not notes, not error paragraphs.
    void WriteTree(FileStream& stream, int& includeDepth);
    // A paragraph of the element's messages; null when there are none.
    FlowPara* MakeErrorParagraph() const;

    List children;  // owned Flow*
    Flow* owner = nullptr;
    int32_t ordinal = 0;
    BookElement element;
};

}  // namespace Book
