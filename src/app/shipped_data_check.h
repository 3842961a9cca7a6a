#pragma once
// Whether a data file of the resources folder is the one the build made: the folder's
// checksum list (shipped_data.sha256, written at build time) holds the SHA-256 of every
// record file the application opens from there. The list and the file are opened as the
// record readers open theirs, so that a pipe in place of either never blocks, and neither
// is read past a bound, so that an oversized one never holds the window.

#include <QString>

// The list's name inside the resources folder.
extern const char* const kShippedChecksumList;

enum class ShippedFileCheck {
    kWhole,        // the list names the file with the checksum it has
    kDamaged,      // the list names it with another checksum, or it is no regular file,
                   // larger than any the build lists, or cannot be read whole
    kCannotCheck,  // a file the build lists, but the list is missing, no regular file,
                   // larger than any the build writes, damaged or lacks a well-formed
                   // line for it
    kNotListed,    // a file the build does not list (the library pair): not judged
};

ShippedFileCheck CheckShippedFile(const QString& path);
