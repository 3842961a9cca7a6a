#pragma once

#include <string>

#include "core/base/string8.h"

// A String8's bytes as a std::string, for comparisons that print readably on failure.
inline std::string Str(const String8& s) { return std::string(s.Text(), size_t(s.Length())); }
