#include "core/base/hooks.h"

SystemHooks* gSystemHooks = nullptr;
FileHooks* gFileHooks = nullptr;
UIHooks* gUIHooks = nullptr;
TextHooks* gTextHooks = nullptr;

SystemHooks::~SystemHooks() = default;
FileHooks::~FileHooks() = default;
UIHooks::~UIHooks() = default;
TextHooks::~TextHooks() = default;
