#pragma once
// Whether a data file of the resources folder is the one the build made: the folder's
// checksum list (shipped_data.sha256, written at build time) holds the SHA-256 of every
// record file the application opens from there.

#include <QString>

// The list's name inside the resources folder.
extern const char* const kShippedChecksumList;

// True when the list beside the file names it with another checksum, or names it and the
// file cannot be read whole. A file the list does not name, or a folder without a list,
// is not judged.
bool IsDamagedShippedFile(const QString& path);
