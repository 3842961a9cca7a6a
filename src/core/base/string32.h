#pragma once
// String32: a text as an array of code points (64-bit each) with an editing cursor, for
// code that walks a text character by character and replaces characters in place.
//
// The four elements after the last code point are always 0, so a reader may look at the
// code point under the cursor and three after it without a bounds test while the cursor
// is at most Count(). Edits at the cursor set a changed flag that the next Advance
// consumes instead of moving, so the code point that now stands under the cursor is not
// skipped.

#include <cstdint>

#include "core/base/string8.h"

class String32 {
public:
    explicit String32(const String8& text);  // as InitFromString8
    ~String32();
    String32(const String32&) = delete;
    String32& operator=(const String32&) = delete;

    static constexpr int kGuardCount = 4;

    // Rebuilds the array from UTF-8; bytes after an ill-formed sequence keep only ASCII.
    void Init(const String8& text);

    const uint64_t* CodePoints() const { return m_pCodePoints; }
    uint64_t operator[](int i) const { return m_pCodePoints[i]; }
    uint64_t AtCursor(int ahead = 0) const { return m_pCodePoints[m_cursor + ahead]; }
    int Count() const { return m_count; }
    int Capacity() const { return m_capacity; }
    int Cursor() const { return m_cursor; }
    void SetCursor(int cursor) { m_cursor = cursor; }
    bool IsChanged() const { return m_changed; }

    // Moves the cursor on by one, unless an edit since the last call already moved it.
    int Advance();
    void SetAt(int index, uint64_t codePoint) { m_pCodePoints[index] = codePoint; }
    void DeleteAtCursor(int n);
    void DeleteOneAtCursor() { DeleteAtCursor(1); }
    // Opens n places at the cursor; their values are left for the caller to fill.
    void InsertAtCursor(int n);
    void ReplaceAtCursor(int n, const String8& text, int& delta);
    void ReplaceWithCodePoint(int n, uint64_t codePoint, int& delta);  // n >= 1
    void Reserve(int n, int extra);
    int IndexOf(char c) const;
    void ToString8(String8& out) const;
    void GetRangeAsString8(int start, int count, String8& out) const;

private:
    void Reallocate(int capacity);
    // Moves everything from index from (guards included) to index to.
    void MoveTail(int from, int to);

    uint64_t* m_pCodePoints;
    int32_t m_cursor;
    int32_t m_count;
    int32_t m_capacity;
    bool m_changed;
};

// Hangul Jamo and syllables, their compatibility and extended forms, enclosed CJK letters
// and the half- and full-width forms.
bool IsKoreanCodePoint(uint64_t codePoint);
