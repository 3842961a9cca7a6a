#include "core/base/hooks.h"

SystemHooks* gSystemHooks = nullptr;
FileHooks* gFileHooks = nullptr;
UIHooks* gUIHooks = nullptr;
TextHooks* gTextHooks = nullptr;

SystemHooks::~SystemHooks() = default;
FileHooks::~FileHooks() = default;
UIHooks::~UIHooks() = default;
TextHooks::~TextHooks() = default;

bool UIHooks::SetClipboardSVG(const String8& svg) { return SetClipboardText(svg); }

bool UIHooks::GetReservedText(int, int, int, String8& text) {
    text.Clear();
    return false;
}
