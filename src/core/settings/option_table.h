#pragma once
// The registered options: id, key, kind and default of every row, in ascending id order.

#include <cstdint>

enum class OptionKind : uint8_t { kIntOption = 0, kTextOption = 1 };

// Where a default comes from when it is not the constant of its row.
enum class OptionDefault : uint8_t {
    kConstant,
    kResourceFile,   // the resources folder joined with the row's text
    kScreenLeft,     // the four window rows follow the platform's screen rectangle
    kScreenTop,
    kScreenWidth,
    kScreenHeight,
    kPortrait,       // 1 when the screen is taller than wide by more than a tenth
    kTreeInPortrait  // 0 when the platform hides the tree in portrait
};

struct OptionRow {
    int16_t id;
    const char* key;
    OptionKind kind;
    int32_t intDefault;
    const char* textDefault;
    OptionDefault computed;
};

extern const OptionRow kOptionRows[];
extern const int kOptionRowCount;
