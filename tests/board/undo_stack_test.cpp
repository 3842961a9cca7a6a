/*
 * Checks that the undo stack puts saved words back, one marked record at a time. The tests push a
 * marker, save the address and current value of a word, overwrite the word and then call Restore,
 * which writes back down to the newest marker and drops it. Save has to come before the write,
 * because it stores the value the word holds at that moment.
 */
#include <gtest/gtest.h>

#include "core/board/hash_code.h"
#include "core/board/undo_stack.h"

TEST(UndoStack, RestoreWritesBackToTheMarker) {
    int a = 1, b = 2;
    UndoStack stack;
    stack.Reserve(16);
    stack.PushMarker();
    stack.Save(&a);
    a = 10;
    stack.PushMarker();
    stack.Save(&b);
    b = 20;
    stack.Save(&a);
    a = 30;
    // A marker takes one entry and a saved word two, so the two markers and three saves give 1 + 2
    // + 1 + 2 + 2 = 8.
    EXPECT_EQ(stack.Count(), 8);

    stack.Restore();
    EXPECT_EQ(a, 10);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(stack.Count(), 3);
    stack.Restore();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(stack.Count(), 0);
}

TEST(UndoStack, WordSavedTwiceReturnsToItsOldestValue) {
    int word = -5;
    UndoStack stack;
    stack.PushMarker();
    stack.Save(&word);
    word = 7;
    stack.Save(&word);
    word = 9;
    // Entries are undone newest first: 7 is written back, then -5. The opposite order would leave
    // 7.
    stack.Restore();
    EXPECT_EQ(word, -5);
}

TEST(UndoStack, EmptyRecordPopsOnlyItsMarker) {
    int word = 4;
    UndoStack stack;
    stack.PushMarker();
    stack.Save(&word);
    word = 5;
    stack.PushMarker();
    stack.Restore();
    EXPECT_EQ(stack.Count(), 3);
    EXPECT_EQ(word, 5);
}

TEST(UndoStack, HashCodeHalvesAreSavedInOrder) {
    HashCode h(0x11111111u, 0x22222222u);
    UndoStack stack;
    stack.PushMarker();
    stack.SaveHashCode(h);
    ASSERT_EQ(stack.Count(), 5);
    // Entry 0 is the marker; each half then takes its value followed by its address.
    EXPECT_EQ(stack.EntryAt(1), int64_t(int32_t(0x11111111)));
    EXPECT_EQ(stack.EntryAt(2), int64_t(reinterpret_cast<intptr_t>(&h.m_code1)));
    EXPECT_EQ(stack.EntryAt(4), int64_t(reinterpret_cast<intptr_t>(&h.m_code2)));
    h = HashCode(0xFFFFFFFFu, 0x80000000u);
    stack.Restore();
    EXPECT_EQ(h, HashCode(0x11111111u, 0x22222222u));
}

TEST(UndoStack, RelocationMovesAddressesIntoTheNewStorage) {
    int oldStore[4] = {1, 2, 3, 4};
    int outside = 50;
    UndoStack stack;
    stack.PushMarker();
    stack.Save(&oldStore[1]);
    oldStore[1] = 20;
    stack.Save(&outside);
    outside = 60;
    stack.PushMarker();
    stack.Save(&oldStore[3]);
    oldStore[3] = 40;

    int newStore[4] = {1, 20, 3, 40};
    // Addresses from oldStore up to but not including oldStore + 4 keep their offset into
    // newStore, in both records; &outside lies beyond that range and stays as it is.
    stack.RelocateAddresses(oldStore, oldStore + 4, newStore);
    stack.Restore();
    stack.Restore();
    EXPECT_EQ(newStore[1], 2);
    EXPECT_EQ(newStore[3], 4);
    EXPECT_EQ(outside, 50);
    EXPECT_EQ(oldStore[1], 20);  // the old storage is never written
    EXPECT_EQ(oldStore[3], 40);
}

TEST(UndoStack, PushesBeyondTheReservedRoomStillWork) {
    UndoStack stack;
    std::vector<int> words(100, 0);
    // Reserve was not called; the marker and 100 saves need 201 entries.
    stack.PushMarker();
    for (int& w : words) {
        stack.Save(&w);
        w = 1;
    }
    stack.Restore();
    for (int w : words) EXPECT_EQ(w, 0);
}
