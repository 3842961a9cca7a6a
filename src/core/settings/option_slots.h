#pragma once
// Read access to the option slots for the store's own files.

#include "core/base/string8.h"
#include "core/settings/option_table.h"

// Registered since start or the last reset, with a key; below 0 or beyond the bound is not.
bool IsRegisteredOption(int id);
OptionKind OptionKindOf(int id);
const String8& OptionKey(int id);
const String8& OptionTextDefault(int id);
