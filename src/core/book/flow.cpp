/*
 * Holds the tree a book is made of: each node owns its children through a list of pointers stored
 * as integers, and each child points back to its owner. Questions about context climb the owner
 * pointers, while lookup by ID, writing and deletion go down through the children. The virtual
 * methods given here are neutral defaults for flow classes that have nothing to add. Adding or
 * inserting a child sets both directions of the link, so the list should not be filled directly.
 */
#include "core/book/flow.h"

#include "core/base/file_stream.h"
#include "core/book/flow_book.h"
#include "core/book/flow_chapter.h"
#include "core/book/flow_para.h"
#include "core/settings/language_ids.h"

namespace Book {

namespace {

Flow* AsFlow(int64_t value) { return reinterpret_cast<Flow*>(value); }
int64_t AsValue(Flow* flow) { return reinterpret_cast<int64_t>(flow); }

}  // namespace

Flow::Flow(int elementType) : element(elementType) {}

// Cloning through the virtual Clone keeps each child's own class, and AddChild points the clones
// at this copy. The copy itself has no owner until it is added somewhere.
Flow::Flow(const Flow& other) : element(other.element) {
    for (int64_t value : other.children) AddChild(AsFlow(value)->Clone());
}

Flow::~Flow() {
    List held;
    // The list is emptied before the children are deleted, so nothing that runs meanwhile can
    // reach a half-deleted child through it.
    std::swap(held, children);
    for (int64_t value : held) delete AsFlow(value);
}

void Flow::ReadAttributes(BookElement&, FlowBook*) {}

void Flow::WriteSource(FileStream& stream) {
    // The typed fields hold the current values, so they must go back into the element before it is
    // written.
    StoreAttributes();
    element.WriteSource(stream);
}

void Flow::StoreAttributes() {}

void Flow::EmitBlocks(List&, bool, Flow*, const LanguageSet&) {}

void Flow::PrepareText(const LanguageSet&) {}

bool Flow::ShowsContent(const LanguageSet&) const { return false; }

bool Flow::IsNote() const { return false; }

void Flow::SetNote(bool) {}

void Flow::AddChild(Flow* child) {
    children.Append(AsValue(child));
    child->owner = this;
}

void Flow::InsertChildBefore(Flow* before, Flow* child) {
    child->owner = this;
    if (before == nullptr || children.IsEmpty()) {
        children.Append(AsValue(child));
        return;
    }
    if (AsFlow(children.Head()) == before) {
        children.Prepend(AsValue(child));
        return;
    }
    // With children A, B, C and `before` C, the walk stops with `previous` at B. The head was
    // handled above because nothing precedes it.
    int64_t previous = 0;
    for (int64_t value : children) {
        if (AsFlow(value) == before) break;
        previous = value;
    }
    // A node that is not a child puts the new one last.
    children.InsertAfter(AsValue(child), previous);
}

void Flow::RemoveChild(Flow* child) {
    // Remove doubles as the membership test: a node this one does not hold is not deleted.
    if (child == nullptr || !children.Remove(AsValue(child))) return;
    delete child;
}

void Flow::Clear() {
    List held;
    std::swap(held, children);
    for (int64_t value : held) delete AsFlow(value);
    owner = nullptr;
    ordinal = 0;
    element.Clear();
}

Flow* Flow::FindById(const String8& id) {
    // Most elements have no ID: the length alone rules them out, and link checks walk
    // whole chapters for every paragraph.
    if (element.id.Length() == id.Length() && element.id == id) return this;
    for (int64_t value : children) {
        if (Flow* found = AsFlow(value)->FindById(id)) return found;
    }
    return nullptr;
}

FlowChapter* Flow::GetChapter() const {
    // The search starts at the owner, so a chapter asked for its chapter does not answer with
    // itself.
    for (Flow* node = owner; node; node = node->owner) {
        if (auto* chapter = dynamic_cast<FlowChapter*>(node)) return chapter;
    }
    return nullptr;
}

bool Flow::LocateInChapters(const Flow* target, String8& key, int& position) const {
    if (target == this) {
        key = element.id;
        position = 0;
        return true;
    }
    for (int64_t value : children) {
        auto* chapter = dynamic_cast<FlowChapter*>(AsFlow(value));
        if (chapter && FlowBook::LocationOf(chapter, target, key, position)) return true;
    }
    return false;
}

FlowBook* Flow::GetBook() const {
    for (Flow* node = owner; node; node = node->owner) {
        if (auto* book = dynamic_cast<FlowBook*>(node)) return book;
    }
    return nullptr;
}

LanguageSet Flow::GetLanguages() const {
    for (const Flow* node = this; node; node = node->owner) {
        if (!node->element.languages.IsEmpty()) return node->element.languages;
    }
    LanguageSet fallback;
    fallback.Add(kLanguageEnglish);
    fallback.Add(kLanguageNeutral);
    return fallback;
}

void Flow::WriteTree(FileStream& stream, int& includeDepth) {
    // Error paragraphs are made from messages on reading; written, each save and read
    // would add another copy of them to the book.
    auto* para = dynamic_cast<FlowPara*>(this);
    // An include at depth 0 is written before it raises the depth to 1. Its elements are then
    // skipped, and so is the end marker, which brings the depth back to 0 for what follows.
    if (includeDepth == 0 && !IsNote() && !(para && para->isError)) WriteSource(stream);
    if (element.type == kElementInclude) {
        // The include line opens the included elements; the marker without a URL ends them.
        if (element.attributes.GetText(kAttrUrl).IsEmpty()) --includeDepth;
        else ++includeDepth;
    }
    // One counter serves the whole walk, because an include and its end marker are separate nodes
    // that need not share a parent.
    for (int64_t value : children) AsFlow(value)->WriteTree(stream, includeDepth);
}

// The caller owns the result until it hands it to AddChild.
FlowPara* Flow::MakeErrorParagraph() const {
    if (element.messages.IsEmpty()) return nullptr;
    auto* para = new FlowPara();
    para->source = element.messages;
    while (para->source.Length() > 0 && IsWhiteSpaceChar(para->source.LastChar()))
        para->source.Truncate(para->source.Length() - 1);
    para->paragraph = Paragraph(para->source);
    para->paragraph.ApplyStyleToAll(14, 1.0);
    para->isError = true;
    para->parsesText = false;
    return para;
}

}  // namespace Book
