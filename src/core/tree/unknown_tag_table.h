#pragma once
// The tags of properties that the registry does not know ("Dup:"), kept in the T text
// of a root. Each distinct tag text gets the dynamic id 260 + its index once and keeps
// it for the life of the process: the table grows instead of reusing entries, so an id
// handed out never comes to name another tag.
//
// Threads: the reader may meet new tags on worker threads while the main thread asks
// for names, so every access takes the table's lock and texts are handed out as copies.

#include "core/base/string8.h"

class UnknownTagTable {
public:
    static constexpr int kFirstId = 260;
    // Keeps every id inside the 24-bit id field of a property word.
    static constexpr int kMaxEntries = 1 << 22;

    // The id of the tag, storing it when new; 0 when the table is full.
    static int IdOf(const String8& tag);
    // The id of a stored tag; 0 when the text was never stored.
    static int Find(const String8& tag);
    // The tag text of a dynamic id; false (text emptied) for an id never handed out.
    static bool TagOf(int id, String8& tag);
    static bool IsDynamicId(int id);
    static int Count();
};
