/*
 * Turns a paragraph element into typed fields, then into styled runs and layout blocks, and stores
 * fields back as attributes. Paragraphs must be read in document order: style, spacing and the
 * referenced position come from running state in the chapter and the book, and a paragraph may
 * change the first two for those after it. The raw text stays in the source field; a rebuild
 * copies it, expands fields, parses markup, turns inline elements into runs and checks links last.
 * The level picks a table row whose defaults serve both reading and storing.
 */
#include "core/book/flow_para.h"

#include <utility>

#include "core/book/book_attribute.h"
#include "core/book/book_block.h"
#include "core/book/flow_book.h"
#include "core/book/flow_chapter.h"
#include "core/book/flow_diagram.h"
#include "core/book/flow_image.h"
#include "core/book/image.h"
#include "core/book/text_run.h"
#include "core/settings/language_ids.h"
#include "core/tree/property.h"
#include "core/tree/text_property.h"

namespace Book {

namespace {

// The heading table by level; levels outside 1 to 7 take the last row ("p").
struct LevelDefaults {
    int align;
    bool keepWithNext;
    int spaceBefore;
    int spaceAfter;
    double fontScale;
};

// Row order is the level order, level 1 first, and the body text row must stay last at index 7,
// where every other level ends up.
constexpr LevelDefaults kLevelDefaults[] = {
    {1, true, 0, 12, 1.65},   // h1
    {1, true, 12, 8, 1.3},    // h2
    {0, true, 16, 4, 1.05},   // h3
    {0, true, 16, 4, 1.0},    // h4
    {0, true, 12, 4, 1.0},    // h5
    {1, false, 14, 16, 1.3},  // s1
    {1, true, 12, 12, 1.22},  // s2
    {0, false, 8, 8, 1.0},    // p
};

const LevelDefaults& DefaultsOf(int level) { return kLevelDefaults[level >= 1 && level <= 7 ? level - 1 : 7]; }

// Positions continue one another; a chain longer than this is taken for a loop.
constexpr int kMostBaseHops = 10000;

// Indexed by the kParaStyle constants, so the order must match them. The empty entry stands for no
// style and is skipped when a name is looked up.
const char* const kStyleNames[] = {"", "normal", "text", "block", "indent", "hanging", "bullet"};
const char* const kAlignNames[] = {"left", "center", "right"};

void RemoveTrailingWhiteSpace(String8& text) {
    while (text.Length() > 0 && IsWhiteSpaceChar(text.LastChar())) text.Truncate(text.Length() - 1);
}

// The position a reader links a paragraph without "ref" to: the last diagram before it,
// else the last go position (an include starts afresh, as reading it does).
Flow* PositionReadBefore(const Flow& para) {
    // A paragraph outside any owner has no siblings to search.
    if (!para.owner) return nullptr;
    Flow* lastDiagram = nullptr;
    Flow* lastGoData = nullptr;
    for (int64_t value : para.owner->children) {
        Flow* flow = Flow::OfValue(value);
        if (flow == &para) break;
        if (flow->element.type == kElementInclude) lastDiagram = lastGoData = nullptr;
        else if (dynamic_cast<FlowDiagram*>(flow)) lastDiagram = flow;
        else if (dynamic_cast<FlowGoData*>(flow)) lastGoData = flow;
    }
    // A diagram wins even over a nearer go position: for diagram, go position, paragraph the
    // result is the diagram.
    return lastDiagram ? lastDiagram : lastGoData;
}

int LeadingTabs(const String8& text) {
    int n = 0;
    while (n < text.Length() && text[n] == '\t') ++n;
    return n;
}

}  // namespace

Flow* FlowPara::Clone() const { return new FlowPara(*this); }

// The level is settled first because the defaults for break, alignment and keeping with the next
// paragraph depend on it; the effective style must be known before tabs and indents are handled.
// Without a book there is no chapter either, so no running style or spacing is read or changed.
void FlowPara::ReadAttributes(BookElement& e, FlowBook* book) {
    FlowChapter* ch = book ? book->currentChapter : nullptr;
    const BookAttributeList& attrs = e.attributes;
    level = 0;
    // Relies on the element constants running from h1 to s2 without gaps, in the order of the
    // level table: h1 gives 1, h3 gives 3, s2 gives 7.
    if (e.type >= kElementH1 && e.type <= kElementS2) level = e.type - kElementH1 + 1;
    element.languages = e.languages;

    if (level != 0) {
        // A heading ends a style, except "text", which runs on across headings.
        if (ch && ch->currentStyle != kParaStyleText) ch->currentStyle = kParaStyleNone;
        joinable = false;
    }

    String8 styleName = attrs.GetText(kAttrStyle);
    style = kParaStyleNone;
    if (!styleName.IsEmpty()) {
        for (int s = kParaStyleNormal; s <= kParaStyleBullet; ++s)
            if (styleName.EqualsText(kStyleNames[s])) style = s;
        if (style == kParaStyleNone) AddMessage("style must be normal, text, block, indent, hanging, or bullet");
    }
    if (ch) {
        if (style != kParaStyleNone) {
            effectiveStyle = style;
            // A named style runs on to later paragraphs: after one "bullet", those without a style
            // are bullets too. "normal" applies to this paragraph and ends the run, so the chapter
            // goes back to none.
            ch->currentStyle = style == kParaStyleNormal ? kParaStyleNone : style;
        } else {
            effectiveStyle = ch->currentStyle;
        }
    }

    // Zero means no scale was given; the level's font scale is then used when the runs are styled.
    scale = attrs.GetReal(kAttrScale, 0.0);

    String8 breakName = attrs.GetText(kAttrBreak);
    // Only a missing attribute takes the level's break. An explicit "none" matches none of the
    // three names below, which is how an h1 can stay on the same page.
    if (breakName.IsEmpty()) breakName = DefaultBreakName();
    pageBreak = breakName.EqualsText("page");
    columnBreak = breakName.EqualsText("column");
    lineBreak = breakName.EqualsText("line");

    align = DefaultAlign();
    String8 alignName = attrs.GetText(kAttrAlign);
    if (alignName.IsEmpty() || !(alignName.EqualsText("left") || alignName.EqualsText("center") ||
                                 alignName.EqualsText("right"))) {
        if (!alignName.IsEmpty()) AddMessage("align must be left, right, or center");
        // Centred by its level alone, a paragraph still can't join a run of text. An unknown name
        // ends up here too and keeps the level's alignment.
        if (align != 0) joinable = false;
    } else if (alignName.EqualsText("center")) {
        align = 1;
        joinable = false;
    } else if (alignName.EqualsText("right")) {
        align = 2;
        joinable = false;
    } else {
        align = 0;
    }

    String8 t = e.text;
    if (t.IsBlank()) {
        t.AssignText("EMPTY PARAGRAPH");
        AddMessage("paragraphs can't be empty");
    }
    // Text from outside the book keeps its backslashes as written.
    allowsElements = attrs.GetBool(kAttrElements, true);
    // Must come before the tabs are counted, so that a written backslash and "t" at the start
    // counts as a tab.
    if (allowsElements) t.ReplaceAll("\\t", "\t");
    int n = LeadingTabs(t);
    // In these styles the leading tabs only set the depth of the indent, so they leave the text; n
    // keeps their number for the calculation below.
    if (n > 0 && effectiveStyle >= kParaStyleBlock && effectiveStyle <= kParaStyleHanging) t.Delete(0, n);

    if (effectiveStyle > kParaStyleNormal) {
        // Each tab is worth 20 tenths, two font sizes, and no tab counts as one: none or one gives
        // 20, three give 60.
        int k = (n > 1 ? n : 1) * 20;
        switch (effectiveStyle) {
        case kParaStyleBlock: firstIndent = hangingIndent = rightIndent = k; break;
        case kParaStyleIndent: firstIndent = hangingIndent = k; break;
        case kParaStyleHanging:
            // The first line stands one step left of the others: without tabs 0 and 20, with two
            // tabs 40 and 60.
            firstIndent = n * 20;
            hangingIndent = n * 20 + 20;
            break;
        case kParaStyleBullet: firstIndent = hangingIndent = 0; break;
        default: break;
        }
    }

    // From the general to the particular, each overriding the one before. A block indent of 30, a
    // left indent of 10 and a hanging indent of 20 give first 10, hanging 20, right 30. Zero
    // counts as not given for the block and left indents, but is a real value for the three single
    // ones.
    int blockIndent = attrs.GetInt(kAttrBlockIndent, 0);
    if (blockIndent != 0) firstIndent = hangingIndent = rightIndent = blockIndent;
    int leftIndent = attrs.GetInt(kAttrLeftIndent, 0);
    if (leftIndent != 0) firstIndent = hangingIndent = leftIndent;
    firstIndent = attrs.GetInt(kAttrFirstIndent, firstIndent);
    hangingIndent = attrs.GetInt(kAttrHangingIndent, hangingIndent);
    rightIndent = attrs.GetInt(kAttrRightIndent, rightIndent);

    keepWithNext = attrs.GetBool(kAttrKeepWithNext, DefaultKeepWithNext());
    spaceBefore = attrs.GetInt(kAttrSpaceBefore, -1);
    spaceAfter = attrs.GetInt(kAttrSpaceAfter, -1);
    paraSpacing = attrs.GetInt(kAttrParaSpacing, -1);
    // Updated before the effective value is taken, so a new spacing already holds for this
    // paragraph and lasts until another one replaces it. A value of -1 leaves the chapter's
    // spacing alone.
    if (ch && paraSpacing != -1) ch->paraSpacing = paraSpacing;
    effectiveParaSpacing = ch ? ch->paraSpacing : -1;

    box = attrs.GetBool(kAttrBox, false);
    hint = attrs.GetBool(kAttrHint, false);
    href = attrs.GetText(kAttrHref);
    ref = attrs.GetText(kAttrRef);

    // Stays null for "none". A given ID is looked up in the current chapter before the whole book,
    // so the chapter's own element wins if both have one.
    Flow* candidate = nullptr;
    if (ref.IsEmpty()) {
        if (book) candidate = book->currentDiagram ? static_cast<Flow*>(book->currentDiagram) : book->currentGoData;
    } else if (!ref.EqualsText("none")) {
        candidate = ch ? ch->FindById(ref) : nullptr;
        if (!candidate && book) candidate = book->FindById(ref);
    }
    // An ID may name any kind of element; one that is no go position leaves the reference null,
    // without a message.
    diagram = dynamic_cast<FlowGoData*>(candidate);

    RemoveTrailingWhiteSpace(t);
    // A text of nothing but written "\t" passes the first check and turns blank only after the
    // replacement and trimming, hence the second one.
    if (t.IsBlank()) {
        t.AssignText("EMPTY PARAGRAPH");
        AddMessage("paragraphs can't be empty");
    }
    source = t;
}

// Leaves out what reading would assume anyway. The defaults passed here must therefore equal those
// in ReadAttributes, or a saved paragraph would come back changed.
void FlowPara::StoreAttributes() {
    BookAttributeList& attrs = element.attributes;
    element.type = level >= 1 && level <= 7 ? kElementH1 + level - 1 : kElementP;
    // Writes the paragraph's own style, not the effective one, so that an inherited style stays
    // inherited.
    attrs.SetTextOrRemove(kAttrStyle, String8(style >= 1 && style <= 6 ? kStyleNames[style] : ""));
    // Read without "ref", the paragraph would refer to the position before it.
    if (ref.IsEmpty() && !diagram && PositionReadBefore(*this)) attrs.SetText(kAttrRef, String8("none"));
    else attrs.SetTextOrRemove(kAttrRef, ref);
    // Read with elements, text from a game would make links, pictures and line breaks of
    // its "<", and tabs and line breaks of its backslashes.
    const bool readsOtherwise = source.FindChar('<') >= 0 || source.FindChar('\\') >= 0;
    // "elements=0" is written only where it matters: a foreign text "a < b" needs it, while "a +
    // b" reads the same either way.
    attrs.SetBoolUnlessDefault(kAttrElements, allowsElements || !readsOtherwise, true);
    // An h1 whose page break was turned off must say "none", or reading would restore the break.
    // No level breaks the line by default, so that flag always needs the attribute.
    if (pageBreak != DefaultPageBreak() || columnBreak != DefaultColumnBreak() || lineBreak) {
        const char* name = pageBreak ? "page" : columnBreak ? "column" : lineBreak ? "line" : "none";
        attrs.SetText(kAttrBreak, String8(name));
    } else {
        attrs.Remove(kAttrBreak);
    }
    if (align != DefaultAlign() && align >= 0 && align <= 2) attrs.SetText(kAttrAlign, String8(kAlignNames[align]));
    else attrs.Remove(kAttrAlign);
    attrs.SetBoolUnlessDefault(kAttrKeepWithNext, keepWithNext, DefaultKeepWithNext());
    attrs.SetIntUnlessDefault(kAttrSpaceBefore, spaceBefore, -1);
    attrs.SetIntUnlessDefault(kAttrSpaceAfter, spaceAfter, -1);
    attrs.SetIntUnlessDefault(kAttrParaSpacing, paraSpacing, -1);
    attrs.SetRealUnlessDefault(kAttrScale, scale, 2, 0.0);
    attrs.SetBoolUnlessDefault(kAttrBox, box, false);
    attrs.SetBoolUnlessDefault(kAttrHint, hint, false);
    attrs.SetTextOrRemove(kAttrHref, href);
    // The element keeps the text as written (SetText puts a program's text there): not
    // the styled text, which has lost its markup and gained typography, and not the
    // placeholder of a paragraph that was read empty.
}

void FlowPara::PrepareText(const LanguageSet&) {
    if (parsesText) RebuildText(GetBook());
}

// Appends the text block first and then, if asked, one block for each inline diagram in the order
// of the runs. The blocks are allocated here and not freed here; the list carries them on.
void FlowPara::EmitBlocks(List& blocks, bool withInlineDiagrams, Flow* previous, const LanguageSet& languages) {
    auto* block = new BookBlockText();
    auto* before = dynamic_cast<FlowPara*>(previous);
    block->hint = hint;
    // Both neighbours must have the "text" style and be joinable, so a heading or a centred
    // paragraph between them interrupts the run. The cast gives null if the previous flow is
    // missing or no paragraph.
    block->inTextRun = before && before->effectiveStyle == kParaStyleText && effectiveStyle == kParaStyleText &&
                       before->joinable && joinable;
    block->alignment = align;
    block->SetElement(this);
    block->languages = languages;
    block->columnBreak = columnBreak;
    block->pageBreak = pageBreak;
    // A translation laid out next to its paragraph does not break again.
    if (before && languages.Count() > 1 && !(before->GetLanguages() == GetLanguages()) &&
        before->pageBreak == pageBreak && before->columnBreak == columnBreak) {
        // With two languages shown, an English h1 starts the page and the German h1 after it stays
        // there.
        block->columnBreak = block->pageBreak = false;
    }
    blocks.Append(reinterpret_cast<int64_t>(static_cast<BookBlock*>(block)));
    if (!withInlineDiagrams || !paragraph.HasTappableRun()) return;
    for (TextRun* run : paragraph.Runs()) {
        auto* diagramRun = dynamic_cast<TextRunWithDiagram*>(run);
        if (!diagramRun) continue;
        auto* inlineBlock = new BookBlockDiagram(2);
        inlineBlock->SetElement(this);
        inlineBlock->languages = languages;
        // Points at the diagram inside the run, so the run must outlive the block.
        inlineBlock->diagram = &diagramRun->diagram;
        inlineBlock->inParagraph = true;
        blocks.Append(reinterpret_cast<int64_t>(static_cast<BookBlock*>(inlineBlock)));
    }
}

void FlowPara::SetText(const String8& text) {
    source = text;
    // A save writes the new text as it was given, markup and all.
    element.text = text;
    if (parsesText) RebuildText(GetBook());
}

void FlowPara::SetHint(bool flag) {
    // Without this check a repeated call would add a second icon.
    if (hint == flag) return;
    hint = flag;
    if (flag) paragraph.AddRun(new TextRunWithImage(0, 0, Image(String8("tabmenu-hint.png"))));
}

void FlowPara::SetNote(bool flag) {
    if (note == flag) return;
    note = flag;
    if (!flag) return;
    paragraph.AddRun(new TextRunWithImage(0, 0, Image(String8("bookmark-icon.png"))));
    // The placeholder set on reading is reworded only in the source, so the new wording shows
    // after the next rebuild.
    if (source.EqualsText("EMPTY PARAGRAPH")) source.AssignText("EMPTY NOTE");
}

// The level must be set before the defaults are fetched, as they all look it up. Spacing, breaks
// and alignment set earlier are overwritten.
void FlowPara::SetLevel(int newLevel) {
    level = newLevel;
    ResetLevelDefaults();
    pageBreak = level == 1 || level == 2;
    columnBreak = level == 3;
    align = DefaultAlign();
}

void FlowPara::ResetLevelDefaults() {
    keepWithNext = DefaultKeepWithNext();
    // Not given, so that SpaceBefore and SpaceAfter fall through to the running spacing, the style
    // or the table.
    spaceBefore = spaceAfter = -1;
}

int FlowPara::DefaultAlign() const { return DefaultsOf(level).align; }

bool FlowPara::DefaultKeepWithNext() const { return DefaultsOf(level).keepWithNext; }

String8 FlowPara::DefaultBreakName() const {
    if (DefaultPageBreak()) return String8("page");
    if (DefaultColumnBreak()) return String8("column");
    return String8();
}

namespace {

int CompactSpace(int level, int space, bool compact) {
    if (!compact) return space;
    if (level < 1 || level > 7) return 4;
    // Halves the part above 4: 16 becomes 10 and 12 becomes 8. A zero grows to 2, since (0 - 4) /
    // 2 + 4 is 2. Body text never gets here; it has a flat 4.
    return (space - 4) / 2 + 4;
}

}  // namespace

int FlowPara::DefaultSpaceBefore(bool compact) const {
    return CompactSpace(level, DefaultsOf(level).spaceBefore, compact);
}

int FlowPara::DefaultSpaceAfter(bool compact) const {
    return CompactSpace(level, DefaultsOf(level).spaceAfter, compact);
}

// The first source that has a value decides: the paragraph's own spacing, the chapter's running
// one, the style, then the level. Zero is a value, only negatives are skipped. The compact setting
// changes nothing but the level's default.
int FlowPara::SpaceBefore(bool compact) const {
    if (spaceBefore >= 0) return spaceBefore;
    if (effectiveParaSpacing >= 0) return effectiveParaSpacing;
    if (effectiveStyle == kParaStyleHanging) return 2;
    if (effectiveStyle == kParaStyleBullet) return 5;
    return DefaultSpaceBefore(compact);
}

int FlowPara::SpaceAfter(bool compact) const {
    if (spaceAfter >= 0) return spaceAfter;
    if (effectiveParaSpacing >= 0) return effectiveParaSpacing;
    if (effectiveStyle == kParaStyleHanging || effectiveStyle == kParaStyleBullet) return 2;
    return DefaultSpaceAfter(compact);
}

double FlowPara::FontScale() const { return level == 0 ? 1.0 : DefaultsOf(level).fontScale; }

void FlowPara::RebuildText(FlowBook* book) {
    // Works on a copy, so that fields such as "#title#" survive in the source and can be expanded
    // again for another language.
    String8 t = source;
    int language = GetLanguages().BestForUser();
    ExpandTemplates(language, t);
    BuildRuns(t, book);
}

void FlowPara::BuildRuns(const String8& t, FlowBook* book) {
    // A blank text keeps the paragraph as it was.
    if (t.IsBlank()) return;
    TextRunList leading;
    // The link spans the whole text, and its end is counted in code points, not bytes. The icons
    // below have an empty range at the start, so they cover no text.
    if (!href.IsEmpty()) leading.push_back(new TextRunWithLink(0, t.CodePointCount(), href, true));
    if (hint) leading.push_back(new TextRunWithImage(0, 0, Image(String8("tabmenu-hint.png"))));
    if (IsNote()) leading.push_back(new TextRunWithImage(0, 0, Image(String8("bookmark-icon.png"))));
    paragraph.SetTextAndRuns(t, leading);

    ResolveInlineElements(book);
    // Must follow the inline elements, since links written inside the text become runs only there.
    CheckLinks(book);
}

void FlowPara::ExpandTemplates(int language, String8& t) {
    t.ExpandPlaceholders(language, 0);
    FlowBook* book = GetBook();
    if (!book || t.FindChar('#') < 0) return;
    const std::pair<const char*, const LangString*> fields[] = {
        {"#copyright#", &book->copyright}, {"#title#", &book->title},          {"#subtitle#", &book->subtitle},
        {"#author#", &book->author},       {"#publisher#", &book->publisher},
    };
    for (const auto& [name, texts] : fields) {
        // A text missing in this language is better than the bare field name.
        String8 value = texts->Get(language);
        if (value.IsEmpty()) value = texts->GetFirst();
        // A field that is empty in all languages keeps its name in the text.
        if (!value.IsEmpty()) t.ReplaceAll(name, value.Text());
    }
    // Game information of the referenced position and of the positions it continues
    // from: "#pb#" for PB (field names in lower case only).
    int hops = 0;
    // The nearest position wins: once its value has replaced the name, the positions it continues
    // from find nothing left to replace, and they only fill in names still open.
    for (FlowGoData* d = diagram; d && hops < kMostBaseHops; d = d->base, ++hops) {
        for (Property* property : d->gameInfo) {
            String8 name("#");
            String8 code;
            AppendCodeText(property->Code(), code);
            code.ToLower();
            name.Append(code);
            name.AppendChar('#');
            if (!t.Contains(name.Text(), true)) continue;
            String8 value;
            if (auto* text = dynamic_cast<TextProperty*>(property)) value = text->Text();
            else if (!property->WriteValue(value, 4, d->position->boardSize, Property::kUTF8)) continue;
            t.ReplaceAll(name.Text(), value.Text());
        }
    }
}

void FlowPara::ResolveInlineElements(FlowBook* book) {
    auto* referenced = dynamic_cast<FlowDiagram*>(diagram);
    String8 errors;
    // Coordinates need a diagram; if the reference is a bare go position or none, the parser gets
    // null.
    paragraph.ParseMarkup(referenced ? &referenced->goDiagram : nullptr, &errors, allowsElements);
    AddMessage(errors);
    paragraph.ApplyKindStyle(level, scale != 0.0 ? scale : FontScale());

    // The changes are collected and applied after the loop, so that the list of runs is not
    // altered while it is being walked.
    TextRunList replaced;
    TextRunList added;
    for (TextRun* run : paragraph.Runs()) {
        auto* inline_ = dynamic_cast<TextRunWithElement*>(run);
        if (!inline_) continue;
        // Puts the inline element back into the form of a source line, "::img " and its
        // attributes, so that the block elements' own readers can parse it.
        String8 line("::");
        line.Append(inline_->name);
        line.AppendChar(' ');
        line.Append(inline_->attributeText);
        BookElement temporary(line);
        const int type = BookElement::TypeFromName(inline_->name);
        // The temporary flows have no owner: their messages go with them.
        if (type >= kElementFig && type <= kElementPrb) {
            FlowDiagram figure;
            figure.isFigure = type == kElementFig;
            // The inline figure continues the paragraph's position. If it sets no view of its own,
            // it takes over the view of the diagram it is based on.
            figure.base = diagram;
            figure.ReadAttributes(temporary, book);
            FlowDiagram* base = figure.BaseDiagram();
            if (figure.goDiagram.viewRect.IsEmpty() && base) figure.goDiagram.viewRect = base->goDiagram.viewRect;
            added.push_back(new TextRunWithDiagram(run->start, run->end, figure.goDiagram));
        } else if (type == kElementImg) {
            FlowImage picture;
            picture.ReadAttributes(temporary, book);
            added.push_back(new TextRunWithImage(run->start, run->end, picture.image));
        } else if (type == kElementA) {
            added.push_back(new TextRunWithLink(run->start, run->end, temporary.attributes.GetText(kAttrHref), true));
        } else {
            // Other element names keep their run as it is, because only runs listed as replaced
            // are removed.
            continue;
        }
        replaced.push_back(run);
    }
    if (!replaced.empty()) {
        paragraph.RemoveRuns(replaced);
        paragraph.AddRuns(added);
    }
    paragraph.SetTypographicPunctuation(GetLanguages().BestForUser(), allowsElements);
    if (paragraph.Text().IsEmpty()) AddMessage("paragraph has no text");
}

void FlowPara::CheckLinks(FlowBook* book) {
    Flow* chapter = GetChapter();
    for (TextRun* run : paragraph.Runs()) {
        auto* link = dynamic_cast<TextRunWithLink*>(run);
        // Without a chapter every link of the paragraph counts as invalid.
        if (link) link->valid = chapter != nullptr && IsValidLinkTarget(chapter, book, link->target);
    }
}

Flow* FindGoReference(FlowBook* book, const String8& id) {
    if (!book) return nullptr;
    if (id.IsEmpty()) return book->currentGoData;
    // The chapter comes first, so an ID that also occurs elsewhere in the book means the nearby
    // element.
    Flow* found = book->currentChapter ? book->currentChapter->FindById(id) : nullptr;
    return found ? found : book->FindById(id);
}

bool IsValidLinkTarget(Flow* chapter, Flow* book, const String8& target) {
    // Application links leave the book like web links; taken as invalid they would show
    // grey although they work.
    if (IsExternalLink(target)) return true;
    if (chapter && chapter->FindById(target)) return true;
    if (book) {
        // Whether the book holds the ID at all: its own and its chapters' IDs first (the
        // usual targets), then the other chapters' elements; this chapter was searched.
        if (book->element.id == target) return true;
        for (int64_t value : book->children)
            if (Flow::OfValue(value)->element.id == target) return true;
        for (int64_t value : book->children) {
            Flow* other = Flow::OfValue(value);
            if (other != chapter && other->FindById(target)) return true;
        }
    }
    // The last chance is a language switch. The set is only scratch space; the return value
    // decides, and neutral means that no language was recognised.
    LanguageSet languages;
    return languages.ParseUnderscoreCodes(target) != kLanguageNeutral;
}

}  // namespace Book
