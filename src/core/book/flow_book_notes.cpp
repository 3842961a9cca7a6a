// Locations in a book and the notes kept at them.
#include "core/book/book_attribute.h"
#include "core/book/flow_book.h"
#include "core/book/flow_chapter.h"
#include "core/book/flow_go_data.h"
#include "core/book/flow_para.h"

namespace Book {

namespace {

// A copy that goes into another book must not point to positions of the book it came
// from: that book may be deleted first.
void LeaveOtherBook(Flow* copy) {
    if (auto* para = dynamic_cast<FlowPara*>(copy)) para->diagram = nullptr;
    if (auto* position = dynamic_cast<FlowGoData*>(copy)) position->base = nullptr;
}

}  // namespace

// The chapter's own ID comes first, then the first ID found among its children, then its place.
// The place counts all children of the owner from 1, so the third child gets "ch_auto_3", and such
// a key changes when something is inserted ahead of it. A chapter outside a book has an empty key.
String8 FlowBook::ChapterKey(const FlowChapter* chapter) {
    if (!chapter->owner) return String8();
    if (!chapter->element.id.IsEmpty()) return chapter->element.id;
    for (int64_t value : chapter->children) {
        if (!OfValue(value)->element.id.IsEmpty()) return OfValue(value)->element.id;
    }
    int place = 1;
    for (int64_t value : chapter->owner->children) {
        if (OfValue(value) == chapter) break;
        ++place;
    }
    String8 key("ch_auto_");
    key.AppendInt(place);
    return key;
}

// A child that shares a language with the running set starts a new position; otherwise it counts
// as a translation and joins the set. With English running at 0, the children English, Japanese,
// English get 1, 1, 2: Japanese joins the first English one, and the second English one overlaps
// the set.
void FlowBook::NextPosition(const LanguageSet& childLanguages, LanguageSet& running, int& counter) {
    if (childLanguages.Overlaps(running)) {
        ++counter;
        running = childLanguages;
    } else {
        running.Union(childLanguages);
    }
}

bool FlowBook::LocationOf(const FlowChapter* chapter, const Flow* element, String8& key, int& position) {
    // Position 0 stands for the chapter itself.
    if (element == chapter) {
        key = ChapterKey(chapter);
        position = 0;
        return true;
    }
    // Starting from the chapter's own languages lets the first child that shares one of them take
    // position 1. FindInChapter must start and count in the same way, or stored locations would
    // lead to other elements.
    LanguageSet running = chapter->GetLanguages();
    int counter = 0;
    for (int64_t value : chapter->children) {
        const Flow* child = OfValue(value);
        NextPosition(child->GetLanguages(), running, counter);
        if (child == element) {
            key = ChapterKey(chapter);
            position = counter;
            return true;
        }
    }
    // Only direct children are found; on failure key and position are left as they were.
    return false;
}

Flow* FlowBook::FindInChapter(FlowChapter* chapter, const String8& key, int position, const LanguageSet& languages) {
    if (!(key == ChapterKey(chapter))) return nullptr;
    LanguageSet running = chapter->GetLanguages();
    int counter = 0;
    Flow* result = nullptr;
    for (int64_t value : chapter->children) {
        Flow* child = OfValue(value);
        LanguageSet childLanguages = child->GetLanguages();
        // Hidden children must be counted before they are skipped, because LocationOf counted them
        // too.
        NextPosition(childLanguages, running, counter);
        if (!childLanguages.OverlapsOrNeutral(languages) || !child->ShowsContent(languages)) continue;
        // The result is the last shown child at or before the position, or the first shown child
        // when all lie after it. If the shown children have positions 1, 2 and 4, then 3 finds the
        // one at 2 and 0 finds the one at 1. Null means another chapter's key or no shown child.
        if (result && position < counter) break;
        result = child;
    }
    return result;
}

Flow* FlowBook::FindLocation(const String8& key, int position, const LanguageSet& languages) {
    // The book's own ID wins over the chapter keys, and the position is then ignored.
    if (key == element.id) return this;
    for (int64_t value : children) {
        auto* chapter = dynamic_cast<FlowChapter*>(OfValue(value));
        if (!chapter) continue;
        if (Flow* found = FindInChapter(chapter, key, position, languages)) return found;
    }
    return nullptr;
}

FlowBook* FlowBook::MakeNotesBook() const {
    auto* notesBook = new FlowBook();
    notesBook->notes = true;
    notesBook->element.id = element.id;
    for (int64_t value : children) {
        if (auto* chapter = dynamic_cast<const FlowChapter*>(OfValue(value))) CollectChapterNotes(chapter, notesBook);
    }
    return notesBook;
}

void FlowBook::CollectChapterNotes(const FlowChapter* chapter, FlowBook* notesBook) {
    for (int64_t value : chapter->children) {
        const Flow* e = OfValue(value);
        for (int64_t noteValue : e->children) {
            const Flow* n = OfValue(noteValue);
            if (!n->IsNote()) continue;
            Flow* copy = n->Clone();
            LeaveOtherBook(copy);
            // In the notes book the copies are ordinary content; AttachNote marks paragraphs as
            // notes again when they return.
            copy->SetNote(false);
            String8 key;
            int position = 0;
            LocationOf(chapter, e, key, position);
            // Position 0 is left out of the key, and AttachNote reads a key without a number as 0.
            if (position != 0) {
                key.AppendChar('+');
                key.AppendInt(position);
            }
            copy->element.attributes.SetTextOrRemove(kAttrLoc, key);
            notesBook->AddChild(copy);
        }
    }
}

void FlowBook::AttachNotes(const FlowBook* notesBook, bool* missing) {
    // The flag is reset once here and can only be raised afterwards, so one note without a target
    // is enough to set it. AttachChapterNotes does not reset it: a caller that uses it directly
    // must do so first.
    if (missing) *missing = false;
    for (int64_t value : notesBook->children) {
        const Flow* n = OfValue(value);
        // Notes inside a chapter are checked against those already in place; notes directly under
        // the notes book are added without that check.
        if (dynamic_cast<const FlowChapter*>(n)) AttachChapterNotes(n, missing);
        else AttachNote(n, false, missing);
    }
}

void FlowBook::AttachChapterNotes(const Flow* chapter, bool* missing) {
    for (int64_t value : chapter->children) AttachNote(OfValue(value), true, missing);
}

void FlowBook::AttachNote(const Flow* note, bool checkSame, bool* missing) {
    String8 loc = note->element.attributes.GetText(kAttrLoc);
    // A note without a location is passed over and does not count as missing.
    if (loc.IsEmpty()) return;
    String8 key = loc;
    int position = 0;
    // "ch_auto_3+12" splits into the key "ch_auto_3" and position 12. With no plus sign, or no
    // readable number after it, the position is 0.
    int plus = loc.FindChar('+');
    if (plus >= 0) {
        key.Truncate(plus);
        int pos = plus + 1;
        if (!loc.ReadInt(pos, position)) position = 0;
    }
    Flow* target = key == element.id ? this : FindLocation(key, position, GetLanguages());
    if (!target) {
        if (missing) *missing = true;
        return;
    }
    if (checkSame && HasSameNote(target, note)) return;
    // The target gets its own copy, so the notes book stays unchanged and can be deleted
    // independently.
    Flow* copy = note->Clone();
    LeaveOtherBook(copy);
    if (dynamic_cast<FlowPara*>(copy)) copy->SetNote(true);
    target->AddChild(copy);
}

bool FlowBook::HasSameNote(const Flow* target, const Flow* note) {
    auto* notePara = dynamic_cast<const FlowPara*>(note);
    if (!notePara) return false;
    for (int64_t value : target->children) {
        auto* para = dynamic_cast<const FlowPara*>(OfValue(value));
        if (!para || !(para->element.id == notePara->element.id)) continue;
        // Equal IDs are enough even if the texts differ; paragraphs without an ID are compared by
        // their source text.
        if (!notePara->element.id.IsEmpty()) return true;
        return para->source == notePara->source;
    }
    return false;
}

}  // namespace Book
