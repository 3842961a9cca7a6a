/*
 * Keeps a compact list of store indices with a map from index to position, and reports changes to
 * attached observers. Observer and array point at each other, and whichever is destroyed first
 * undoes the link. RemovePosition and Clear report nothing: the caller notifies once the list is
 * as it wants it.
 */
#include "core/collection/file_array.h"

#include <algorithm>
#include <vector>

namespace {

constexpr size_t kGrowthStep = 1000;

}  // namespace

FileArrayObserver::~FileArrayObserver() { Detach(); }

void FileArrayObserver::AttachTo(FileArray* array) {
    Detach();
    m_array = array;
    if (array == nullptr) return;
    array->observers.Append(this);
    CountChanged(array->Count());
    // An empty array is reported as the range 0 to -1.
    RangeChanged(0, array->Count() - 1);
}

void FileArrayObserver::Detach() {
    if (m_array != nullptr) m_array->observers.Remove(this);
    m_array = nullptr;
}

FileArray::~FileArray() {
    // Detach takes the observer out of the list being walked, so the walk runs over a copy.
    std::vector<FileArrayObserver*> watching;
    for (FileArrayObserver* o : observers) watching.push_back(o);
    for (FileArrayObserver* o : watching) o->Detach();
}

int FileArray::PositionOf(int index) const {
    auto found = positionOf.find(index);
    return found == positionOf.end() ? -1 : found->second;
}

void FileArray::Append(int index, bool notify) {
    // The vector's size is the room, count the entries in use: room goes from 0 to 1000, 2000,
    // then 4000.
    if (indices.size() <= size_t(count)) indices.resize(std::max(2 * size_t(count), size_t(count) + kGrowthStep));
    indices[size_t(count)] = index;
    positionOf.emplace(index, count);  // the first position of an index counts
    ++count;
    if (notify) {
        for (FileArrayObserver* o : observers) o->CountChanged(count);
        NotifyRange(count - 1, count - 1);
    }
}

int FileArray::RemovePosition(int position) {
    int index = indices[size_t(position)];
    int last = indices[size_t(count - 1)];
    indices[size_t(position)] = last;
    --count;
    auto found = positionOf.find(index);
    if (found != positionOf.end() && found->second == position) positionOf.erase(found);
    // Removing position 0 of 7, 8, 9 leaves 9, 8 with 9 mapped to 0. When the last entry itself
    // goes, nothing moves, and mapping it again would bring back the erased index.
    if (position < count) positionOf[last] = position;
    // An index held twice is found again at its remaining place.
    if (PositionOf(index) < 0) {
        for (int p = 0; p < count; ++p) {
            if (indices[size_t(p)] == index) {
                positionOf[index] = p;
                break;
            }
        }
    }
    return index;
}

void FileArray::Clear() {
    indices.clear();
    positionOf.clear();
    count = 0;
}

void FileArray::NotifyCountAndRange() {
    for (FileArrayObserver* o : observers) o->CountChanged(count);
    NotifyRange(0, count - 1);
}

void FileArray::NotifyFileChanged(int position, int value) {
    for (FileArrayObserver* o : observers) o->FileChanged(position, value);
}

void FileArray::NotifyRange(int first, int last) {
    for (FileArrayObserver* o : observers) o->RangeChanged(first, last);
}
