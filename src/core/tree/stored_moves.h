#pragma once
// Where Node::LoadStoredMoves gets the moves of an indexed game: the file store installs
// a loader; with none installed no library is open and nothing is loaded. The loader is
// called from the main thread and from library preparation on worker threads, for
// different games at the same time.

class Node;

class StoredGameLoader {
public:
    virtual ~StoredGameLoader() = default;
    // Whether a library is open: stored moves are loaded only then.
    virtual bool IsLibraryOpen() const = 0;
    // The game stored at `offset` in the moves file of the store's file `fileIndex`: a
    // separate tree the caller grafts and frees, or `root` itself when the loader filled
    // in its first moves; null when nothing was read.
    virtual Node* LoadSingleGame(int fileIndex, int offset, Node* root, bool firstMovesOnly) = 0;
};

// Installs the loader (null: none); the caller keeps it alive while it is installed.
void SetStoredGameLoader(StoredGameLoader* loader);
StoredGameLoader* GetStoredGameLoader();
