// Options as texts, for the commands that set an option from a text field.

#include "core/settings/option_slots.h"
#include "core/settings/options.h"

namespace {

// Appends without clearing first, so the caller empties out. Each TAB grows to two characters, so
// "a", TAB, "b" becomes four characters.
void AppendEscapedTabs(String8& out, const String8& text) {
    for (int i = 0; i < text.Length(); ++i) {
        if (text[i] == '\t') {
            out.Append("\\t");
        } else {
            out.AppendChar(text[i]);
        }
    }
}

}  // namespace

bool GetOptionText(int id, String8& out) {
    out.Clear();
    if (!IsRegisteredOption(id)) return false;
    if (OptionKindOf(id) == OptionKind::kTextOption) {
        String8 value;
        // Taking a copy under the store's lock lets the escaping run on a text no write can
        // change.
        CopyStringOption(id, value);
        AppendEscapedTabs(out, value);
    } else {
        out.AppendInt(GetIntOption(id));
    }
    return true;
}

void GetOptionDefaultText(int id, String8& out) {
    out.Clear();
    if (!IsRegisteredOption(id)) return;
    if (OptionKindOf(id) == OptionKind::kTextOption) {
        AppendEscapedTabs(out, OptionTextDefault(id));
    } else {
        out.AppendInt(GetIntOptionDefault(id));
    }
}

// The id must be registered, since the kind of its slot picks the setter.
void SetOptionFromText(int id, const String8& text) {
    if (OptionKindOf(id) == OptionKind::kTextOption) {
        String8 value(text);
        value.ReplaceAll("\\t", "\t");
        SetStringOption(id, value);
    } else {
        SetIntOption(id, text.ToInt());
    }
}

// Leaves out untouched on false, so calls for many ids can share one text. Key "Width" with
// default 480 and value 500 adds "Width = 500".
bool AppendChangedIntOption(int id, String8& out) {
    if (OptionKindOf(id) != OptionKind::kIntOption) return false;
    int value = GetIntOption(id);
    if (value == GetIntOptionDefault(id)) return false;
    out.Append(OptionKey(id));
    out.Append(" = ");
    out.AppendInt(value);
    out.Append("\r\n");
    return true;
}
