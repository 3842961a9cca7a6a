#pragma once

#include <string>

#include "core/base/string8.h"
#include "support/string8_text.h"

// A String8's bytes as a std::string, for comparisons that print readably on failure.
inline 