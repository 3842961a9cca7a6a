#pragma once
// DocumentFiles: the game files behind one document, as the document reads, saves and
// reverts them. This is the narrow seam between the document and the collection layer:
// until the games tab carries its own file group, the document keeps one of these.

#include <memory>
#include <vector>

#include "core/base/string8.h"

class GamesTab;
class Node;
struct GoBoardParam;

class DocumentFiles {
public:
    virtual ~DocumentFiles() = default;

    // Whether files can be read and saved at all.
    virtual bool HasStore() const = 0;
    // Reads the file and appends its games to the tab's games; the file's index, -1 when
    // it cannot be read.
    virtual int AddFile(const String8& path) = 0;
    // Every game file below the folder, as AddFile; the number of files added.
    virtual int AddFolder(const String8& folder) = 0;
    // The first game of a file added before; null when it has none.
    virtual Node* FirstGameOfFile(int index) const = 0;
    // The file that holds the node's game; -1 when none.
    virtual int FileIndexOfGame(const Node* node) const = 0;
    virtual String8 PathOfFile(int index) const = 0;
    // Writes every game of the tab to the path as SGF; that file becomes the games' file.
    virtual bool SaveFileAs(const String8& path) = 0;
    // Reads the file of the index again in place of its games.
    virtual bool RevertFile(int index) = 0;
    // A new game of the parameters, shown by the tab's record, kept with the files.
    virtual Node* NewGame(const GoBoardParam& param) = 0;
    // Frees what the files hold; the tab must no longer show any of it.
    virtual void Close() = 0;
};

// Files read with the record readers and written with the SGF writer; the games belong
// to this object.
std::unique_ptr<DocumentFiles> NewReaderDocumentFiles(GamesTab* tab);
