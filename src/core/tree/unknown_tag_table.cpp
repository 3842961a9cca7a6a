/*
 * Gives each distinct tag text a number from its position in a process-wide deque, and turns
 * numbers back into texts. The public methods take the one mutex first and then work on the deque,
 * which is only ever appended to, so position and id stay tied together.
 */
#include "core/tree/unknown_tag_table.h"

#include <deque>
#include <mutex>

namespace {

std::mutex& TableMutex() {
    static std::mutex mutex;
    return mutex;
}

std::deque<String8>& Tags() {
    static std::deque<String8> tags;
    return tags;
}

// The caller must already hold the lock; std::mutex is not recursive, so it cannot be taken again
// here.
int FindLocked(const String8& tag) {
    const std::deque<String8>& tags = Tags();
    for (size_t i = 0; i < tags.size(); ++i) {
        if (tags[i] == tag) return UnknownTagTable::kFirstId + int(i);
    }
    return 0;
}

}  // namespace

// Search and append share one lock, so two threads that meet the same new tag get the same id.
int UnknownTagTable::IdOf(const String8& tag) {
    std::lock_guard<std::mutex> lock(TableMutex());
    int id = FindLocked(tag);
    if (id != 0) return id;
    if (int(Tags().size()) >= kMaxEntries) return 0;
    Tags().push_back(tag);
    return kFirstId + int(Tags().size()) - 1;
}

int UnknownTagTable::Find(const String8& tag) {
    std::lock_guard<std::mutex> lock(TableMutex());
    return FindLocked(tag);
}

bool UnknownTagTable::TagOf(int id, String8& tag) {
    std::lock_guard<std::mutex> lock(TableMutex());
    int index = id - kFirstId;
    if (index < 0 || index >= int(Tags().size())) {
        tag.Clear();
        return false;
    }
    tag = Tags()[size_t(index)];
    return true;
}

bool UnknownTagTable::IsDynamicId(int id) {
    std::lock_guard<std::mutex> lock(TableMutex());
    return id >= kFirstId && id - kFirstId < int(Tags().size());
}

int UnknownTagTable::Count() {
    std::lock_guard<std::mutex> lock(TableMutex());
    return int(Tags().size());
}
