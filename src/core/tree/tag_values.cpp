// Tags of unknown properties inside a root's T text: "Dup: Game_12".

#include "core/tree/property.h"
#include "core/tree/text_property.h"
#include "core/tree/unknown_tag_table.h"

namespace {

bool EndsTagValue(char c) { return c == 0 || IsBlankChar(c) || c == '+' || c == ',' || c == ';'; }

// Where the tag starts in the text, where its value starts and where it ends.
bool LocateTag(const String8& tText, int dynamicId, int& tagStart, int& valueStart, int& valueEnd) {
    String8 tag;
    if (!UnknownTagTable::TagOf(dynamicId, tag) || tag.IsEmpty()) return false;
    tagStart = tText.Find(tag.Text());
    if (tagStart < 0) return false;
    int pos = tagStart + tag.Length();
    while (IsBlankChar(tText[pos])) ++pos;
    valueStart = pos;
    while (pos < tText.Length() && !EndsTagValue(tText[pos])) ++pos;
    valueEnd = pos;
    return true;
}

}  // namespace

bool GetTagValue(const String8& tText, int dynamicId, String8& value) {
    int tagStart = 0, valueStart = 0, valueEnd = 0;
    if (!LocateTag(tText, dynamicId, tagStart, valueStart, valueEnd)) return false;
    value.AssignChars(tText.Text() + valueStart, valueEnd - valueStart);
    return true;
}

bool SetTagValue(int dynamicId, const String8& value, String8& tText) {
    int tagStart = 0, valueStart = 0, valueEnd = 0;
    if (!LocateTag(tText, dynamicId, tagStart, valueStart, valueEnd)) return false;
    if (value.IsBlank()) {
        // Cut the tag and its value, and the blank that separated it from what went before.
        int start = tagStart;
        if (start > 0 && IsBlankChar(tText[start - 1])) --start;
        tText.Delete(start, valueEnd - start);
        if (start == 0) {
            int blanks = 0;
            while (IsBlankChar(tText[blanks])) ++blanks;
            if (blanks > 0) tText.Delete(0, blanks);
        }
        return true;
    }
    tText.Delete(valueStart, valueEnd - valueStart);
    tText.Insert(valueStart, value.Text());
    return true;
}
