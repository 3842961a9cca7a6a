#pragma once
// Walks the translation units of a TMX file: every "tu" inside "body" inside "tmx", with
// the texts of its "seg" elements by language and its "note". A "tuv" whose language code
// is unknown (or missing) is skipped: its texts belong to no language we keep.

#include "core/base/string8.h"

class XMLReader;

class TmxUnitHandler {
public:
    virtual ~TmxUnitHandler() = default;
    // The reader stands on the "tu" start tag: its attributes can be read.
    virtual void BeginUnit(XMLReader& reader) = 0;
    virtual void Segment(int language, const String8& text) = 0;
    virtual void Note(const String8&) {}
    virtual void EndUnit() {}
};

// False when the file cannot be opened.
bool ReadTmxFile(const String8& path, TmxUnitHandler& handler);

// The language of a TMX code ("en-US", "zh-Hant", "de"); false for a code that names no
// language we know.
bool TmxLanguageOfCode(const String8& code, int& language);
