/*
 * Walks a TMX file with nested loops, one per element level, and hands what it finds to the
 * handler. A unit gives BeginUnit, then its segments and notes in file order, then EndUnit.
 */
#include "core/settings/tmx_reader.h"

#include "core/base/xml_reader.h"
#include "core/settings/language.h"

namespace {

void ReadVariant(XMLReader& reader, TmxUnitHandler& handler) {
    // Read before NextChild moves the reader off the start tag.
    String8 code = reader.GetAttribute("xml:lang");
    if (code.IsEmpty()) code = reader.GetAttribute("lang");
    int language = 0;
    bool known = TmxLanguageOfCode(code, language);
    while (reader.NextChild("tuv")) {
        if (!reader.IsElement("seg")) continue;
        // Runs to the end of "seg" before its text is taken.
        while (reader.NextChild("seg")) {
        }
        // An unknown language is still walked through, so the reader ends up behind this "tuv".
        if (known) handler.Segment(language, reader.GetText());
    }
}

void ReadUnit(XMLReader& reader, TmxUnitHandler& handler) {
    handler.BeginUnit(reader);
    while (reader.NextChild("tu")) {
        if (reader.IsElement("tuv")) {
            ReadVariant(reader, handler);
        } else if (reader.IsElement("note")) {
            while (reader.NextChild("note")) {
            }
            handler.Note(reader.GetText());
        }
    }
    handler.EndUnit();
}

}  // namespace

bool TmxLanguageOfCode(const String8& code, int& language) {
    if (code.IsEmpty()) return false;
    language = LanguageFromCode(code);
    // The lookup answers English for any code it does not know.
    return language != kLanguageEnglish || code.StartsWith("en", false);
}

bool ReadTmxFile(const String8& path, TmxUnitHandler& handler) {
    if (path.IsEmpty()) return false;
    XMLReader reader(path);
    if (!reader.IsOpen()) return false;
    while (reader.NextChild("")) {
        if (!reader.IsElement("tmx")) continue;
        while (reader.NextChild("tmx")) {
            if (!reader.IsElement("body")) continue;
            while (reader.NextChild("body")) {
                if (reader.IsElement("tu")) ReadUnit(reader, handler);
            }
        }
    }
    // Means the file was opened, even if it held no units.
    return true;
}
