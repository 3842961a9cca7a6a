// The reader's event walk over an element stack, and its book-markup mode: element lines
// "::name(class#id) a=1 b="two words" text" and paragraphs separated by blank lines.
#include "core/base/xml_reader.h"

#include <cstring>

namespace {

// Calls visit(field) for each TAB-separated field of the attribute text, in one pass;
// visit answers false to stop. (Taking field i by counting from the start each time made
// a long attribute text cost time quadratic in its length.)
template <class Visit>
void ForEachField(const String8& fields, Visit visit) {
    int length = fields.Length();
    if (length == 0) return;
    String8 field;
    for (int pos = 0;;) {
        const void* tab = std::memchr(fields.Text() + pos, '\t', size_t(length - pos));
        int end = tab ? int(static_cast<const char*>(tab) - fields.Text()) : length;
        field.AssignChars(fields.Text() + pos, end - pos);
        if (!visit(field) || end >= length) return;
        pos = end + 1;
    }
}

// The field's name: the text before its first "=".
bool FieldName(const String8& field, String8& name) {
    int eq = field.FindChar('=');
    if (eq < 0) return false;
    name.AssignChars(field.Text(), eq);
    return true;
}

// One letter, or a board coordinate: a letter other than I and 1 to 19.
bool IsPointAttributeName(const String8& name) {
    if (name.IsEmpty() || !IsLetterChar(name[0])) return false;
    if (name.Length() == 1) return true;
    if (ToUpperChar(name[0]) == 'I') return false;
    int pos = 1, number = 0;
    for (; pos < name.Length() && IsDigitChar(name[pos]) && pos <= 2; ++pos) number = number * 10 + (name[pos] - '0');
    return pos == name.Length() && number >= 1 && number <= 19;
}

}  // namespace

bool XMLReader::NextNode(const char* parent, String8& name, bool& isStart) {
    for (;;) {
        int c = GetChar();
        if (c < 0) return false;
        if (c != '<') {
            if (depth > 0) openTexts[depth].AppendChar(char(c));
            continue;
        }
        c = GetChar();
        if (c < 0) return false;
        bool selfClosing = false;
        if (c == '?') {
            if (!ReadProcessingInstruction() || bookMode) return false;
        } else if (c == '/') {
            String8 dropped;
            if (!ReadTag(tagName, dropped, selfClosing)) return false;
            if (depth == 0 || tagName != openNames[depth - 1]) continue;  // a stray end tag
            ShowLevelText(depth);
            --depth;
            ClearLevelText(depth);
            name = tagName;
            isStart = false;
            return !tagName.EqualsText(parent);
        } else {
            UngetChar(c);
            String8 attributes;
            if (!ReadTag(tagName, attributes, selfClosing)) return false;
            ShowLevelText(depth);
            attributeText = attributes;
            // The stack stops at its limit: deeper elements read as empty ones.
            if (!selfClosing && !tagName.EqualsText("br") && depth < kMaxDepth - 1) {
                openNames[depth] = tagName;
                openAttributes[depth] = attributes;
                ++depth;
                ClearLevelText(depth);
            }
            name = tagName;
            isStart = true;
            return true;
        }
    }
}

// A level's text grows while its element stays open; each time it is shown only the bytes
// read since it was last shown are copied and decoded, so that a long text with many empty
// elements in it is not copied again for each of them.
void XMLReader::ShowLevelText(int level) {
    const String8& raw = openTexts[level];
    if (mirroredLevel == level && raw.Length() >= mirroredBytes) {
        int from = text.Length();
        text.AppendChars(raw.Text() + mirroredBytes, raw.Length() - mirroredBytes);
        DecodeEntities(text, from);
    } else {
        text = raw;
        DecodeEntities(text);
    }
    mirroredLevel = level;
    mirroredBytes = raw.Length();
    decodedLength = text.Length();
}

void XMLReader::ClearLevelText(int level) {
    openTexts[level].Clear();
    if (mirroredLevel == level) mirroredLevel = -1;
}

bool XMLReader::IsNameValueField(const String8& field) {
    for (int i = 0; i < field.Length(); ++i) {
        if (IsBlank(field[i])) return false;
    }
    int eq = field.FindChar('=');
    return eq > 0 && field.LastChar() != '=' && field[0] != '=';
}

void XMLReader::SkipBlanks() {
    int c = GetChar();
    while (c >= 0 && IsBlank(c)) c = GetChar();
    if (c >= 0) UngetChar(c);
}

bool XMLReader::ReadQuotedValue(String8& value) {
    value.Clear();
    if (GetChar() != '=') return false;
    int c = GetChar();
    while (c >= 0 && IsBlank(c)) c = GetChar();
    if (c != '"') return false;
    for (c = GetChar(); c >= 0 && c != '"'; c = GetChar()) value.AppendChar(char(c));
    return true;
}

void XMLReader::SetAttributesFromText(const String8& markup) {
    attributeText.Clear();
    bool quoted = false;
    for (int i = 0; i < markup.Length(); ++i) {
        char c = markup[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (quoted && c == '\\' && i + 1 < markup.Length()) {
            attributeText.AppendChar(markup[++i]);
        } else if (!quoted && IsBlank(c)) {
            if (!attributeText.IsEmpty()) attributeText.AppendChar('\t');
        } else {
            attributeText.AppendChar(c);
        }
    }
}

bool XMLReader::FindBookAttribute(const String8& name, String8& value) const {
    bool found = false;
    ForEachField(attributeText, [&](const String8& field) {
        if (field.Length() <= name.Length() + 1 || field[name.Length()] != '=') return true;
        if (!field.StartsWith(name.Text(), true)) return true;
        value.AssignChars(field.Text() + name.Length() + 1, field.Length() - name.Length() - 1);
        found = true;
        return false;
    });
    return found;
}

bool XMLReader::GetPointAttributes(String8& out) {
    out.Clear();
    String8 name;
    ForEachField(attributeText, [&](const String8& field) {
        if (FieldName(field, name) && IsPointAttributeName(name)) out.AppendWithSeparator(field, '\t');
        return true;
    });
    return !out.IsEmpty();
}

bool XMLReader::GetLanguageAttributes(LangString& out) {
    out.Clear();
    String8 code;
    ForEachField(attributeText, [&](const String8& field) {
        if (field.Length() < 4 || !IsLetterChar(field[0]) || !IsLetterChar(field[1]) || field[2] != '=') return true;
        code.AssignChars(field.Text(), 2);
        LanguageId language = LanguageFromShortCode(code);
        if (language != 0) out.Add(language, String8(field.Text() + 3));
        return true;
    });
    return out.Count() > 0;
}

const LangString& XMLReader::GetAttributeLangString(const char* name) {
    langValue.Clear();
    String8 fieldName, base;
    ForEachField(attributeText, [&](const String8& field) {
        if (!FieldName(field, fieldName)) return true;
        int underscore = fieldName.FindChar('_');
        base.AssignChars(fieldName.Text(), underscore < 0 ? fieldName.Length() : underscore);
        if (!base.EqualsText(name)) return true;
        LanguageId language = 0;
        int last = fieldName.FindLastChar('_');
        if (last >= 0) language = LanguageFromShortCode(String8(fieldName.Text() + last + 1));
        langValue.Add(language, String8(field.Text() + fieldName.Length() + 1));
        return true;
    });
    return langValue;
}

// Reads to a blank line or the end: CR dropped, single line breaks kept as LF. True when
// anything was read.
bool XMLReader::ReadBookParagraph(String8& out) {
    bool any = false;
    for (int c = GetChar(); c >= 0; c = GetChar()) {
        any = true;
        if (c == '\r') continue;
        if (c != '\n') {
            out.AppendChar(char(c));
            continue;
        }
        // A line break: a blank line when only blanks stand before the next one.
        String8 pending;
        int next = GetChar();
        while (next == '\r' || next == ' ' || next == '\t') {
            if (next != '\r') pending.AppendChar(char(next));
            next = GetChar();
        }
        if (next == '\n' || next < 0) break;
        out.AppendChar('\n');
        out.Append(pending);
        UngetChar(next);
    }
    return any;
}

bool XMLReader::ReadBookHeader(String8& name, String8& className, String8& id) {
    String8* target = &name;
    for (int c = GetChar(); c >= 0; c = GetChar()) {
        if (IsBlank(c)) {
            if (c == '\t' || c == '\n' || c == '\r') UngetChar(c);  // line breaks end the words later
            break;
        }
        if (c == '(') target = &className;
        else if (c == '#') target = &id;
        else if (c == ')') target = nullptr;
        else if (target) target->AppendChar(char(c));
    }
    return !name.IsEmpty();
}

void XMLReader::ReadBookWords(String8& attributes, String8& elementText) {
    for (;;) {
        int c = GetChar();
        // Blanks between words; a blank line ends the element.
        int lineBreaks = 0;
        while (c >= 0 && IsBlank(c)) {
            if (c == '\n') ++lineBreaks;
            if (lineBreaks >= 2) return;
            c = GetChar();
        }
        if (c < 0) return;
        String8 word;
        bool quoted = false;
        for (; c >= 0; c = GetChar()) {
            if (c == '"') {
                quoted = !quoted;
                continue;
            }
            if (quoted && c == '\\') {
                c = GetChar();
                if (c < 0) break;
            } else if (!quoted && IsBlank(c)) {
                UngetChar(c);
                break;
            }
            word.AppendChar(char(c));
        }
        if (word.FindChar('=') >= 0) {
            attributes.AppendWithSeparator(word, '\t');
            continue;
        }
        elementText = word;
        ReadBookParagraph(elementText);
        return;
    }
}

bool XMLReader::ReadBookElement(String8& name, String8& className, String8& id, String8& attributes,
                                String8& elementText) {
    name.Clear();
    className.Clear();
    id.Clear();
    attributes.Clear();
    elementText.Clear();
    int c = GetChar();
    while (c == '\n' || c == '\r') c = GetChar();
    if (c < 0) return false;
    bool elementLine = false;
    if (c == ':') {
        int second = GetChar();
        if (second == ':') {
            elementLine = true;
        } else if (second >= 0) {
            UngetChar(second);  // a single ":" is dropped
        }
    } else {
        UngetChar(c);
    }
    if (elementLine) {
        if (!ReadBookHeader(name, className, id)) return false;
        ReadBookWords(attributes, elementText);
    } else {
        name.AssignText("p");
        ReadBookParagraph(elementText);
    }
    languages = LanguageSet();
    languages.ParseCodesSeparatedBy(name, '_');
    // A header of language codes alone ("::_en") leaves no name: a paragraph, as a line
    // without a header is, rather than an element that no reader of the book knows.
    if (name.IsEmpty()) name.AssignText("p");
    tagName = name;
    attributeText = attributes;
    text = elementText;
    decodedLength = text.Length();
    mirroredLevel = -1;
    return true;
}
