#pragma once
// Chooses a keyboard access key for each item of a menu or dialog: a letter marked with
// "&", preferring letters that begin a word of the item, in the Latin alphabet or, for
// Russian, the Cyrillic one. Letters are code points; item texts are UTF-8.

#include <cstdint>

#include "core/base/string8.h"

class AccessKeyAssigner {
public:
    static constexpr int kMaxItems = 32;

    // Count 0, no keys, the alphabet chosen by the language field.
    void Reset();
    bool IsKeyLetter(int c) const;
    int ToUpper(int c) const;
    int ToLower(int c) const;
    int LetterIndex(int c) const;
    int LetterFromIndex(int index) const;
    int AlphabetSize() const;
    // Stores the item; a trailing " (X)" with X a digit (or a Latin letter in the Latin
    // alphabet) fixes its key and is removed. Returns the item's index; a 33rd item is not
    // added and gives 31.
    int AddItem(const String8& text);
    // Gives a key to every item without one while letters are free.
    void AssignKeys();
    // The item's text with "&" before its key, or " (&X)" appended when the text lacks the
    // key; false, with the plain text, when the item has no key.
    bool GetLabel(int index, String8& out) const;

    int count = 0;
    String8 items[kMaxItems];
    int language = 0;  // set by the owner before Reset; Russian selects Cyrillic
    bool cyrillic = false;
    uint32_t wordStartLetters[kMaxItems] = {};
    uint32_t otherLetters[kMaxItems] = {};
    uint32_t keys[kMaxItems] = {};
};
