#pragma once
// String8: the core's one text type. UTF-8 bytes with a length, a capacity and an
// inline buffer, so texts of up to 17 bytes never touch the heap. Every operation
// works on bytes; bytes compare as signed 8-bit values and only ASCII letters fold case.

#include <cstdint>

using TextEncoding = uint32_t;
constexpr TextEncoding kEncodingUTF8 = 0x08000100;
constexpr TextEncoding kEncodingLatin1 = 0x0201;
constexpr TextEncoding kEncodingGB18030 = 0x0632;
constexpr TextEncoding kEncodingShiftJIS = 0x0A01;

class List;

class String8 {
public:
    static constexpr int kInlineCapacity = 17;

    // --- Construction (each starts as the empty inline text) ---
    String8();
    explicit String8(const char* text);                // as InitFromText
    String8(const String8& other);                     // as InitCopy, sized exactly
    explicit String8(char c);                          // as InitFromChar
    String8(const uint64_t* codePoints, int count);    // as InitFromUTF32
    String8(const char* bytes, TextEncoding encoding); // as InitFromEncoded
    String8(String8&& other) noexcept;
    ~String8();

    static String8 InitFromText(const char* text) { return String8(text); }
    static String8 InitCopy(const String8& other) { return String8(other); }
    static String8 InitFromChar(char c) { return String8(c); }
    static String8 InitFromUTF32(const uint64_t* codePoints, int count) { return String8(codePoints, count); }
    static String8 InitFromEncoded(const char* bytes, TextEncoding encoding) { return String8(bytes, encoding); }
    // A copy of the text of an id in a language (the translator's lookup).
    static String8 InitFromTextId(int id, int language);

    // --- Assignment and buffer management ---
    String8& operator=(const String8& other);
    String8& operator=(String8&& other) noexcept;
    void AssignText(const char* text);
    void SetText(const char* text);
    void AssignChars(const char* chars, int n);
    void AssignUpTo(const char* chars, int n);
    void AssignFromInts(const int* values, int n);
    void Swap(String8& other);
    void Reset();
    void Clear();
    void Reserve(int n, int extra);
    void UpdateLength();
    void Truncate(int n);
    void SetCharAt(int index, char c);
    void CopyTo(char* buffer, int n) const;
    // Code points of the text in a per-thread buffer, terminated by 0; the next call overwrites it.
    const uint64_t* ToUTF32Buffer() const;
    static void FreeUTF32Buffer();
    bool DecodeInPlace(TextEncoding encoding);

    // --- Accessors ---
    const char* Text() const { return m_pString; }
    const char* c_str() const { return m_pString; }
    char* Buffer() { return m_pString; }
    int Length() const { return m_length; }
    int Capacity() const { return m_maxLength; }
    bool IsEmpty() const { return m_length == 0; }
    bool IsInline() const { return m_pString == m_buffer; }
    char operator[](int i) const { return m_pString[i]; }
    char CharAt(int i) const { return m_pString[i]; }
    char LastChar() const { return m_length > 0 ? m_pString[m_length - 1] : 0; }

    // --- Comparison ---
    bool operator==(const String8& other) const;
    bool operator!=(const String8& other) const { return !(*this == other); }
    bool EqualsText(const char* text) const;
    bool DiffersFromText(const char* text) const { return !EqualsText(text); }
    int Compare(const String8& other) const;
    int CompareNoCase(const String8& other) const;
    bool EqualsNoCase(const String8& other) const;
    bool EqualsUpTo(const String8& other, char stop) const;

    // --- Case and classification ---
    void ToLower();
    void ToUpper();
    bool IsBlank() const;
    bool IsWhiteSpace() const;

    // --- Searching ---
    int FindChar(char c) const;
    int FindLastChar(char c) const;
    int FindAnyOf(const char* set) const;
    int Find(const char* text) const;
    bool Contains(const char* text, bool caseSensitive) const;
    bool ContainsNoCase(const char* text) const;
    bool ContainsCharNoCase(char c) const;
    bool StartsWith(const char* text, bool caseSensitive) const;
    bool EndsWith(const char* text, bool caseSensitive) const;
    int CommonPrefixLength(const char* text) const;
    bool ContainsWord(const char* text, bool caseSensitive) const;
    bool ContainsAlnumWord(const char* text, bool caseSensitive) const;
    bool IsWordAt(int pos, const char* text, bool caseSensitive) const;
    bool IsAlnumWordAt(int pos, const char* text, bool caseSensitive) const;

    // --- Inserting and appending ---
    void Append(const String8& text);
    void Append(const char* text);
    void AppendChar(char c);
    void AppendChars(const char* chars, int n);
    void Insert(int index, const char* text);
    void InsertChar(int index, char c);
    void PrefixLines(const String8& prefix);

    // --- Removing and cutting ---
    int Delete(int pos, int count);
    void DeleteFrom(int pos);
    bool DeleteLeft(int n);
    bool DeleteRight(int n);
    bool RemoveTrailingChar(char c);
    void RemoveTrailingDigits();
    void TrimRight();
    void TrimLeft();
    void TruncateAtChar(char c);
    bool CutAtChar(char c, String8* before = nullptr);
    bool GetSubstring(int start, int end, String8& out) const;

    // --- Replacing ---
    int ReplaceChar(char from, char to);
    int RemoveChar(char c);
    int ReplaceAll(const char* find, const char* replacement);
    bool ReplaceFirst(const char* find, const char* replacement);
    void ReplaceAt(int index, const String8& text);
    bool ReplaceCharWithText(char c, const String8& text);
    char TakeAccelerator();
    void ConvertAccessKeySuffix(bool dropSuffix);

    // --- Writing numbers (all append) ---
    void AppendInt(int32_t value);
    void AppendLong(int64_t value);
    void AppendIntPadded(int value, int minDigits);
    void AppendHexByte(uint8_t value);
    void AppendHex32(uint32_t value);
    void AppendHex64(uint64_t value);
    void AppendReal(double value, int decimals);
    void AppendFraction(double value);
    void TrimTrailingZeros();
    bool ReplaceCharWithInt(char c, int32_t value);
    bool ReplaceCharWithDecimals(char c, int decimals, double value);
    bool ReplaceCharWithReal(char c, double value);

    // --- Reading at a position ---
    int ToInt() const;
    int ToInt(int& pos) const;
    bool ReadInt(int& pos, int& value) const;
    double ToReal() const;
    double ToReal(int& pos) const;
    bool ReadReal(int& pos, double& value) const;
    bool ReadToken(int& pos, String8& out) const;
    bool ReadWildcardToken(int& pos, String8& out) const;
    bool ReadNonBlank(int& pos, String8& out) const;
    bool ReadUpTo(int& pos, char stop, String8& out) const;
    bool ReadChars(int& pos, int n, String8& out) const;
    bool ReadRest(int& pos, String8& out) const;
    bool ReadLine(int& pos, String8& out) const;
    void SkipBlanks(int& pos) const;
    void SkipBlanksAndLines(int& pos) const;
    bool SkipChar(int& pos, char c) const;
    bool SkipText(int& pos, const char* text) const;
    bool SkipPastChar(int& pos, char c) const;
    bool SkipPastText(int& pos, const char* text) const;

    // --- Separated fields (fields are numbered from 0; the empty text has none) ---
    int CountFields(char separator) const;
    void GetField(int index, String8& out, char separator) const;
    void GetFirstField(String8& out, char separator) const;
    void GetSecondField(String8& out, char separator) const;
    // The three rebuilding operations drop empty fields before the first kept piece and an
    // empty last field.
    void SetField(int index, const String8& value, char separator);
    void RemoveField(int index, char separator);
    void InsertField(int index, const String8& value, char separator);
    int FindField(const String8& key, char separator, bool exact) const;
    int FindFieldByKey(const String8& key, char separator, char keySeparator) const;
    bool AppendSeparator(char separator);
    String8& AppendWithSeparator(const String8& value, char separator);
    bool SplitAtLastChar(String8& after, char c);

    // --- Paths and file names ('/' separates path components) ---
    bool MakeFileNameSafe();
    void AppendPathComponent(const String8& component);
    void ReplaceExtension(const String8& extension);
    void GetLastPathComponent(String8& out) const;

    // --- Typography, placeholders and text utilities (language ids as in core/settings/language.h) ---
    void AppendOpeningQuote(int language);
    void AppendClosingQuote(int language);
    // Quotation marks, apostrophes, dashes, ellipses, line breaks and emphasis markers in
    // one right-to-left pass; true when a counting rule changed the text.
    bool ApplyTypography(int language);
    // Replaces each #name# by its text: a text id, or a named placeholder; a suffix of
    // language codes (#123_de#) picks the language. colour: 0 none, 1 black, 2 white.
    void ExpandPlaceholders(int language, int colour);
    // Flattens paragraphs into one line joined by " – ".
    void JoinLines();
    String8& Surround(const char* prefix, const char* suffix);
    bool HasNonAscii() const;
    // Hash of the first 16 bytes before any TAB; 0 for the empty text.
    uint32_t Hash() const;
    int CountWords() const;
    String8& Put(const String8& text);
    String8& PutText(const char* text);
    String8& PutChar(char c);
    // Digits grouped by thousands with the separator of the language; the sign stays apart.
    void AppendIntWithSeparators(int value, int language);
    bool ReplaceCharWithNumber(char c, int value, int language);
    void AppendNumberText(int value, int language);
    void AppendGameCount(int count);
    void AppendFileCount(int count);
    void AppendMoveCount(int count);
    void AppendPlayerCount(int count);
    void AppendCountNoBreak(int count, int language);
    // Collects the board points the text names ("D4", "q16"), each once, in order of
    // first appearance; true when it found any.
    bool FindCoordinates(int size, List& list) const;
    // Board points (see core/board/point_text.h); reading skips white space first and
    // answers 381 (or false) when no point stands there.
    void AppendPoint(int point, int size);
    int ParsePoint(int& pos, int size, bool noSgfLetters, bool allowLowerCase) const;
    bool ReadPoint(int& pos, int size, int& point, bool noSgfLetters, bool allowLowerCase) const;

    // --- Code points ---
    int CodePointCount() const;
    bool IsAllKorean() const;

private:
    void InitEmpty();
    void GrowTo(int n);          // amortised growth for appending
    void MoveToCapacity(int capacity);  // a heap buffer of that capacity, the text kept
    void AllocExact(int n);      // fresh buffer sized exactly for n bytes; text becomes empty
    void FreeHeap();

    char* m_pString;
    int32_t m_length;
    int32_t m_maxLength;
    char m_buffer[kInlineCapacity + 1];
};

// Character classes shared by the text operations.
inline bool IsBlankChar(char c) { return c == 9 || c == 11 || c == 12 || c == 32; }
inline bool IsLineBreakChar(char c) { return c == 10 || c == 13; }
inline bool IsWhiteSpaceChar(char c) { return IsBlankChar(c) || IsLineBreakChar(c); }
inline bool IsLetterChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }
inline bool IsAlnumChar(char c) { return IsLetterChar(c) || IsDigitChar(c); }
inline bool IsWordChar(char c) { return IsAlnumChar(c) || c == '*' || c == '+' || c == '-' || c == '_'; }
inline char ToUpperChar(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }
inline char ToLowerChar(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

char PathSeparator();

// Charset names and text-encoding numbers through the text hooks; without them a
// name gives UTF-8 and an encoding leaves out as it was.
TextEncoding EncodingForCharset(const String8& charset);
String8& CharsetForEncoding(TextEncoding encoding, String8& out);

// Free functions on zero-terminated strings.
int CompareText(const char* a, const char* b);
int CompareTextNoCase(const char* a, const char* b);
bool TextStartsWith(const char* text, const char* prefix);
bool TextStartsWithNoCase(const char* text, const char* prefix);
const char* FindText(const char* text, const char* find);
const char* FindTextNoCase(const char* text, const char* find);
const char* FindCharInText(const char* text, char c);
const char* FindLastCharInText(const char* text, char c);
int WideTextLength(const wchar_t* text);
int ParseHex(const String8& text, int& pos, int n);
uint64_t ParseHex64(const String8& text, int& pos, int n);
