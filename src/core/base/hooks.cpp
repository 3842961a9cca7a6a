/*
 * Starts the four hook pointers at null, so none may be used before a platform object is made, and
 * supplies fallbacks for platforms that override nothing: EncodeText refuses every encoding but
 * UTF-8 and leaves out untouched.
 */
#include "core/base/hooks.h"

SystemHooks* gSystemHooks = nullptr;
FileHooks* gFileHooks = nullptr;
UIHooks* gUIHooks = nullptr;
TextHooks* gTextHooks = nullptr;

SystemHooks::~SystemHooks() = default;
FileHooks::~FileHooks() = default;
UIHooks::~UIHooks() = default;
TextHooks::~TextHooks() = default;

bool TextHooks::EncodeText(const String8& text, TextEncoding encoding, String8& out) {
    if (encoding != kEncodingUTF8) return false;
    out = text;
    return true;
}

bool UIHooks::SetClipboardSVG(const String8& svg) { return SetClipboardText(svg); }

bool UIHooks::GetReservedText(int, int, int, String8& text) {
    text.Clear();
    return false;
}
