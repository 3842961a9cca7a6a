/*
 * Splits a copy of a point set into connected parts; words already passed are empty, so the scan
 * never turns back.
 */
#include "core/base/connected_part_iterator.h"

#include <bit>

void ConnectedPartIterator::Init(const PointSet& set, int size) {
    m_remaining = set;
    m_current.Clear();
    m_wordIndex = 0;
    m_boardSize = size;
    ExtractFromNextWord();
}

void ConnectedPartIterator::Advance() { ExtractFromNextWord(); }

void ConnectedPartIterator::ExtractFromNextWord() {
    while (m_wordIndex < PointSet::kWordCount && m_remaining.m_words[m_wordIndex] == 0) ++m_wordIndex;
    if (m_wordIndex == PointSet::kWordCount) return;
    const Point lowest = 32 * m_wordIndex + std::countr_zero(m_remaining.m_words[m_wordIndex]);
    // The index stays on this word, since another part may have members in it.
    m_remaining.ExtractConnectedPart(lowest, m_boardSize, m_current);
}
