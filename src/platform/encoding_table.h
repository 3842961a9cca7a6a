#pragma once
// The one table of text encodings the platform layer knows: the encoding number the core
// stores (option "DefaultEncoding", record state), the IANA charset name that SGF's CA
// property carries, and the ICU converter that decodes it.

#include <span>
#include <string_view>

#include "core/base/string8.h"

struct EncodingRow {
    TextEncoding number;
    const char* ianaName;      // the first row of a number gives its charset name
    const char* icuConverter;  // ICU converter name used for decoding
};

// Every row, primary rows first for each number; further rows are aliases.
std::span<const EncodingRow> EncodingRows();

// The row of a charset name: exact names and aliases first (ASCII case ignored), then any
// name ICU knows as an alias of a row's name. Null when nothing matches.
const EncodingRow* FindEncodingByName(std::string_view name);

// The primary row of an encoding number, or null.
const EncodingRow* FindEncodingByNumber(TextEncoding number);
