// Texts as file paths ('/' separates components) and names safe for the file system.

#include "core/base/string8.h"

namespace {

// Characters that some file system or shell treats specially, besides control bytes.
constexpr char kUnsafeFileNameChars[] = "?[]/\\=^|+<>:;\",*";

bool IsUnsafeFileNameChar(char c) {
    if ((c >= 0 && c < 0x20) || c == 0x7F) return true;
    for (const char* p = kUnsafeFileNameChars; *p; ++p) {
        if (*p == c) return true;
    }
    return false;
}

int LastIndexOf(const String8& text, char c) {
    for (int i = text.Length() - 1; i >= 0; --i) {
        if (text[i] == c) return i;
    }
    return -1;
}

}  // namespace

char PathSeparator() { return '/'; }

bool String8::MakeFileNameSafe() {
    bool replaced = false;
    bool onlyDots = true;
    for (int i = 0; i < m_length; ++i) {
        if (IsUnsafeFileNameChar(m_pString[i])) {
            m_pString[i] = '_';
            replaced = true;
        }
        if (m_pString[i] != '.') onlyDots = false;
    }
    // "", "." and ".." would name no file or a folder of the path itself.
    if (onlyDots) {
        AssignText("_");
        replaced = true;
    }
    return replaced;
}

void String8::AppendPathComponent(const String8& component) {
    if (m_length > 0 && m_pString[m_length - 1] != '/') AppendChar('/');
    Append(component);
}

void String8::ReplaceExtension(const String8& extension) {
    int dot = LastIndexOf(*this, '.');
    if (dot < 0) {
        AppendChar('.');
    } else {
        Truncate(dot + 1);
    }
    Append(extension);
}

void String8::GetLastPathComponent(String8& out) const {
    int slash = LastIndexOf(*this, '/');
    if (&out == this) {
        String8 copy;
        copy.AssignChars(m_pString + slash + 1, m_length - slash - 1);
        out.Swap(copy);
    } else {
        out.AssignChars(m_pString + slash + 1, m_length - slash - 1);
    }
}
