#pragma once
// Small fixed arrays indexed by colour. BWArray holds one value per stone colour,
// element 0 for black and element 1 for white (the element of colour k is k - 1);
// ZBWArray holds three values indexed by the colour value itself (0 empty, 1, 2).

template <class T>
struct BWArray {
    T m_items[2]{};

    T& operator[](int index) { return m_items[index]; }
    const T& operator[](int index) const { return m_items[index]; }
    bool operator==(const BWArray& other) const {
        return m_items[0] == other.m_items[0] && m_items[1] == other.m_items[1];
    }
};

template <class T>
struct ZBWArray {
    T m_items[3]{};

    T& operator[](int index) { return m_items[index]; }
    const T& operator[](int index) const { return m_items[index]; }
};
