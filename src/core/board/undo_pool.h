#pragma once
// The int storage shared by the liberty lists of all blocks of a GoBoard. Every change
// of a list is saved on the board's undo trail first, so a list needs no copying when a
// move is taken back; when the storage doubles, the trail's addresses into it move with it.

#include "core/board/undo_stack.h"

class UndoPool {
public:
    UndoPool(UndoStack& undo, int capacity);
    ~UndoPool();
    UndoPool(const UndoPool&) = delete;
    UndoPool& operator=(const UndoPool&) = delete;

    // Hands out n ints from `used` on (saving `used` first) and answers their start index.
    int Allocate(int n);
    // Forgets every allocation without saving: only for a board being emptied.
    void Reset(int newUsed);
    int* Data() { return m_data; }
    int Used() const { return m_used; }
    int Capacity() const { return m_capacity; }
    UndoStack& Undo() { return *m_undo; }

private:
    void GrowTo(int needed);

    int* m_data;
    int m_capacity;
    int m_used = 0;
    UndoStack* m_undo;
};

// The liberty list of one block: a region of the pool. One free slot always follows
// the last element; searches put the value there as a sentinel.
struct UndoArray {
    UndoPool* pool = nullptr;
    int count = 0;
    int capacity = 0;
    int start = 0;

    int* Elements() const { return pool->Data() + start; }
    int operator[](int i) const { return Elements()[i]; }
    bool Contains(int value) const;
    // Adds the value unless it is there.
    void Add(int value);
    // Adds the value without searching: the caller knows it is absent.
    void Append(int value);
    // Removes the value (the last element takes its slot); false when it was not there.
    bool Remove(int value);

private:
    // Moves the list to a fresh region of twice the capacity.
    void Move();
};
