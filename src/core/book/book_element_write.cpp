// Writing an element back in the book source form.
#include "core/base/file_stream.h"
#include "core/book/book_element.h"
#include "core/settings/language.h"

namespace Book {

namespace {

bool OnlyNeutral(const LanguageSet& languages) {
    return languages.IsEmpty() || languages.IsOnly(kLanguageNeutral);
}

}  // namespace

void BookElement::WriteSource(FileStream& stream) const {
    stream.PutText("\n\n");
    for (int i = BlankLinesBefore(type); i > 0; --i) stream.PutChar('\n');

    const bool escape = TextNeedsEscape(text);
    // A plain paragraph is its text alone, unless the text would read as an element line.
    if (type == kElementP && attributes.IsEmpty() && id.IsEmpty() && OnlyNeutral(languages) &&
        !text.StartsWith("::", true)) {
        if (escape) stream.PutChar('\\');
        stream.PutText(text.Text());
        return;
    }

    stream.PutText("::");
    bool named = !(type == kElementP && !languages.IsEmpty() && !languages.Contains(kLanguageNeutral));
    bool anything = false;
    if (named) {
        String8 name = NameOfType(type);
        stream.PutText(name.Text());
        anything = !name.IsEmpty();
    }
    // The preferred languages in their order, then any other with a code (a Czech
    // paragraph must not lose its only suffix and read back as no element at all).
    LanguageSet rest = languages;
    rest.Remove(kLanguageNeutral);
    for (LanguageId language : kPreferredLanguages) {
        if (!rest.Contains(language)) continue;
        rest.Remove(language);
        if (anything) stream.PutChar('_');
        stream.PutText(LanguageShortCode(language).Text());
        anything = true;
    }
    for (LanguageId language = 1; language < kLanguageCount; ++language) {
        if (!rest.Contains(language) || LanguageShortCode(language).IsEmpty()) continue;
        if (anything) stream.PutChar('_');
        stream.PutText(LanguageShortCode(language).Text());
        anything = true;
    }
    if (!id.IsEmpty()) {
        stream.PutText("(#");
        stream.PutText(id.Text());
        stream.PutChar(')');
    }
    for (int64_t value : attributes.list) {
        const auto* attribute = reinterpret_cast<const BookAttribute*>(value);
        stream.PutChar(attribute->ownLine ? '\n' : ' ');
        attribute->Write(stream);
    }
    if (!text.IsEmpty()) {
        // Before a vertical tab or form feed too: the header would take either as a
        // character of the element name.
        if (escape) stream.PutText(" \\");
        else if (text[0] != '\t' && text[0] != ' ') stream.PutChar(' ');
        stream.PutText(text.Text());
    }
}

}  // namespace Book
