// Locations in a book and the notes kept at them.
#include "core/book/book_attribute.h"
#include "core/book/flow_book.h"
#include "core/book/flow_chapter.h"
#include "core/book/flow_para.h"

namespace Book {

String8 FlowBook::ChapterKey(const FlowChapter* chapter) {
    if (!chapter->owner) return String8();
    if (!chapter->element.id.IsEmpty()) return chapter->element.id;
    for (int i = 0; i < chapter->ChildCount(); ++i) {
        if (!chapter->ChildAt(i)->element.id.IsEmpty()) return chapter->ChildAt(i)->element.id;
    }
    const Flow* owner = chapter->owner;
    int place = 1;
    while (place <= owner->ChildCount() && owner->ChildAt(place - 1) != chapter) ++place;
    String8 key("ch_auto_");
    key.AppendInt(place);
    return key;
}

void FlowBook::NextPosition(const LanguageSet& childLanguages, LanguageSet& running, int& counter) {
    if (childLanguages.Overlaps(running)) {
        ++counter;
        running = childLanguages;
    } else {
        running.Union(childLanguages);
    }
}

bool FlowBook::LocationOf(const FlowChapter* chapter, const Flow* element, String8& key, int& position) {
    if (element == chapter) {
        key = ChapterKey(chapter);
        position = 0;
        return true;
    }
    LanguageSet running = chapter->GetLanguages();
    int counter = 0;
    for (int i = 0; i < chapter->ChildCount(); ++i) {
        const Flow* child = chapter->ChildAt(i);
        NextPosition(child->GetLanguages(), running, counter);
        if (child == element) {
            key = ChapterKey(chapter);
            position = counter;
            return true;
        }
    }
    return false;
}

Flow* FlowBook::FindInChapter(FlowChapter* chapter, const String8& key, int position, const LanguageSet& languages) {
    if (!(key == ChapterKey(chapter))) return nullptr;
    LanguageSet running = chapter->GetLanguages();
    int counter = 0;
    Flow* result = nullptr;
    for (int i = 0; i < chapter->ChildCount(); ++i) {
        Flow* child = chapter->ChildAt(i);
        LanguageSet childLanguages = child->GetLanguages();
        NextPosition(childLanguages, running, counter);
        if (!childLanguages.OverlapsOrNeutral(languages) || !child->ShowsContent(languages)) continue;
        if (result && position < counter) break;
        result = child;
    }
    return result;
}

Flow* FlowBook::FindLocation(const String8& key, int position, const LanguageSet& languages) {
    if (key == element.id) return this;
    for (int i = 0; i < ChildCount(); ++i) {
        auto* chapter = dynamic_cast<FlowChapter*>(ChildAt(i));
        if (!chapter) continue;
        if (Flow* found = FindInChapter(chapter, key, position, languages)) return found;
    }
    return nullptr;
}

FlowBook* FlowBook::MakeNotesBook() const {
    auto* notesBook = new FlowBook();
    notesBook->notes = true;
    notesBook->element.id = element.id;
    for (int i = 0; i < ChildCount(); ++i) {
        if (auto* chapter = dynamic_cast<const FlowChapter*>(ChildAt(i))) CollectChapterNotes(chapter, notesBook);
    }
    return notesBook;
}

void FlowBook::CollectChapterNotes(const FlowChapter* chapter, FlowBook* notesBook) {
    for (int i = 0; i < chapter->ChildCount(); ++i) {
        const Flow* e = chapter->ChildAt(i);
        for (int j = 0; j < e->ChildCount(); ++j) {
            const Flow* n = e->ChildAt(j);
            if (!n->IsNote()) continue;
            Flow* copy = n->Clone();
            copy->SetNote(false);
            String8 key;
            int position = 0;
            LocationOf(chapter, e, key, position);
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
    if (missing) *missing = false;
    for (int i = 0; i < notesBook->ChildCount(); ++i) {
        const Flow* n = notesBook->ChildAt(i);
        if (dynamic_cast<const FlowChapter*>(n)) AttachChapterNotes(n, missing);
        else AttachNote(n, false, missing);
    }
}

void FlowBook::AttachChapterNotes(const Flow* chapter, bool* missing) {
    for (int i = 0; i < chapter->ChildCount(); ++i) AttachNote(chapter->ChildAt(i), true, missing);
}

void FlowBook::AttachNote(const Flow* note, bool checkSame, bool* missing) {
    String8 loc = note->element.attributes.GetText(kAttrLoc);
    if (loc.IsEmpty()) return;
    String8 key = loc;
    int position = 0;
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
    Flow* copy = note->Clone();
    if (dynamic_cast<FlowPara*>(copy)) copy->SetNote(true);
    target->AddChild(copy);
}

bool FlowBook::HasSameNote(const Flow* target, const Flow* note) {
    auto* notePara = dynamic_cast<const FlowPara*>(note);
    if (!notePara) return false;
    for (int i = 0; i < target->ChildCount(); ++i) {
        auto* para = dynamic_cast<const FlowPara*>(target->ChildAt(i));
        if (!para || !(para->element.id == notePara->element.id)) continue;
        if (!notePara->element.id.IsEmpty()) return true;
        return para->source == notePara->source;
    }
    return false;
}

}  // namespace Book
