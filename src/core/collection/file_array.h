#pragma once
// FileArray: the store indices of a group's files in the order they were added, each at
// most once. Removing a file moves the last entry into its place. A table from index to
// position answers membership without a scan.

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "core/base/list_of.h"

class FileArray;

// Hears the file array's changes; attached to one array at a time.
class FileArrayObserver {
public:
    virtual ~FileArrayObserver();
    virtual void FileChanged(int position, int value) = 0;
    virtual void RangeChanged(int first, int last) = 0;
    virtual void CountChanged(int count) = 0;

    // Leaves the array it watched, joins this one and hears its count and full range.
    void AttachTo(FileArray* array);
    void Detach();

private:
    FileArray* m_array = nullptr;
};

class FileArray {
public:
    FileArray() = default;
    ~FileArray();
    FileArray(const FileArray&) = delete;
    FileArray& operator=(const FileArray&) = delete;

    int Count() const { return count; }
    int At(int position) const { return indices[size_t(position)]; }
    // The position of a store index; -1 when it is not in the array.
    int PositionOf(int index) const;
    bool Contains(int index) const { return PositionOf(index) >= 0; }

    // Appends (also an index already held; callers check first when they must). With
    // notify the observers hear the new count and the new position.
    void Append(int index, bool notify);
    // Moves the last entry into the position; answers the index that was there.
    int RemovePosition(int position);
    void Clear();

    void NotifyCountAndRange();
    void NotifyFileChanged(int position, int value);
    void NotifyRange(int first, int last);
    // Files are not reordered: the comparison reports every pair equal.
    void Sort() { NotifyRange(0, count - 1); }

    ListOf<FileArrayObserver> observers;

private:
    std::vector<int> indices;
    std::unordered_map<int, int> positionOf;
    int count = 0;
};
