#pragma once
// FlowPara: a paragraph of body text ("p", "h1" to "h5", "s1", "s2"). It reads the
// paragraph's attributes into typed fields (with the chapter's running style and
// spacing), keeps the source text, builds the styled Paragraph from it and stores the
// fields back. It also serves as an error paragraph and as a note.

#include <cstdint>

#include "core/base/string8.h"
#include "core/book/flow.h"
#include "core/book/paragraph.h"

namespace Book {

class FlowGoData;

// Paragraph styles, as named by the "style" attribute.
constexpr int kParaStyleNone = 0;
constexpr int kParaStyleNormal = 1;
constexpr int kParaStyleText = 2;
constexpr int kParaStyleBlock = 3;
constexpr int kParaStyleIndent = 4;
constexpr int kParaStyleHanging = 5;
constexpr int kParaStyleBullet = 6;

class FlowPara : public Flow {
public:
    FlowPara() : Flow(kElementP) {}
    FlowPara(const FlowPara& other) = default;
    Flow* Clone() const override;
    void ReadAttributes(BookElement& source, FlowBook* book) override;
    void StoreAttributes() override;
    void PrepareText(const LanguageSet& languages) override;
    void EmitBlocks(List& blocks, bool withInlineDiagrams, Flow* previous, const LanguageSet& languages) override;
    bool ShowsContent(const LanguageSet&) const override { return true; }
    bool IsNote() const override { return note; }
    void SetNote(bool isNote) override;

    void SetText(const String8& text);
    void SetHint(bool flag);
    void SetLevel(int newLevel);
    void ResetLevelDefaults();

    bool DefaultPageBreak() const { return level == 1 || level == 2; }
    bool DefaultColumnBreak() const { return level == 3; }
    int DefaultAlign() const;
    bool DefaultKeepWithNext() const;
    String8 DefaultBreakName() const;
    int DefaultSpaceBefore(bool compact) const;
    int DefaultSpaceAfter(bool compact) const;
    int SpaceBefore(bool compact) const;
    int SpaceAfter(bool compact) const;
    double FontScale() const;
    bool HasLeadingIcon() const { return effectiveStyle == kParaStyleBullet || hint || note; }
    int BoxInset() const { return box ? 5 : 0; }

    // Rebuilds `paragraph` from `source`: leading runs, markup, kind style, typography
    // and the validity of its links.
    void RebuildText(FlowBook* book);
    // The leading runs (link, hint and note icons) over the text, then the inline elements
    // and the links.
    void BuildRuns(const String8& text, FlowBook* book);
    void CheckLinks(FlowBook* book);
    // Placeholders and the book's fields ("#title#", "#author#", ...) in the text.
    void ExpandTemplates(int language, String8& text);
    // Board coordinates against the referenced diagram, the kind style, and the elements
    // written inside the text: diagrams, pictures and links become runs.
    void ResolveInlineElements(FlowBook* book);

    // The paragraph's text (for an error paragraph: its messages, trailing blanks and
    // line breaks removed).
    String8 source;
    Paragraph paragraph;
    int32_t align = 0;
    int32_t level = 0;
    int32_t style = kParaStyleNone;
    int32_t effectiveStyle = kParaStyleNormal;
    // Indents in tenths of the format's font size.
    int32_t firstIndent = 0;
    int32_t hangingIndent = 0;
    int32_t rightIndent = 0;
    int32_t spaceBefore = -1;
    int32_t spaceAfter = -1;
    int32_t paraSpacing = -1;
    int32_t effectiveParaSpacing = -1;
    bool columnBreak = false;
    bool pageBreak = false;
    bool lineBreak = false;
    bool keepWithNext = false;
    bool box = false;
    bool hint = false;
    bool note = false;
    bool isError = false;
    bool joinable = true;
    bool isTitle = false;
    bool parsesText = true;
    // Off for text from outside the book: "<" is not read as an element, and "\t", "\n"
    // and "<br>" are no tab or line break ("elements=0" in the source).
    bool allowsElements = true;
    double scale = 0.0;
    String8 href;
    String8 ref;
    // The go position or diagram the text refers to (not owned); null for none.
    FlowGoData* diagram = nullptr;
};

// The element an ID names for a paragraph: the book's current go position for an empty
// ID, else the element of the current chapter, else of the whole book; null for none.
Flow* FindGoReference(FlowBook* book, const String8& id);

// A link target of a paragraph in the chapter: a web or mail address, an element of the
// chapter or the book, a language switch ("de", "en_ja") or an application link.
bool IsValidLinkTarget(Flow* chapter, Flow* book, const String8& target);

}  // namespace Book
