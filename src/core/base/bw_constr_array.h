#pragma once
// A pair of constructed elements indexed by colour: element 0 for black, element 1 for
// white, so the element of stone colour k (1 black, 2 white) is k - 1.

template <class T>
struct BWConstrArray {
    T m_items[2];

    T& operator[](int index) { return m_items[index]; }
    const T& operator[](int index) const { return m_items[index]; }
};
