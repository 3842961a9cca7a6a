#pragma once
// DuplicateGameDetector: finds games of a games list with the same opening as an earlier
// one, also when rotated or mirrored. Roots are kept in 32768 buckets by their
// signature's hash, so that each new game is compared only with games of equal hash.
// It does not own the roots: the game group drops it before any listed game goes.
// Main thread only.

#include <memory>

#include "core/base/list_of.h"

class Node;

class DuplicateGameDetector {
public:
    static constexpr int kBucketCount = 32768;

    DuplicateGameDetector();
    ~DuplicateGameDetector();
    DuplicateGameDetector(const DuplicateGameDetector&) = delete;
    DuplicateGameDetector& operator=(const DuplicateGameDetector&) = delete;

    // Appends a root whose signature is computed to the end of its bucket.
    void Add(Node* root);
    // The first root of the bucket whose signature equals the root's, symmetries
    // allowed on a board of the root's size; false (and null) when there is none or when
    // the root's hash is 0.
    bool FindDuplicate(const Node* root, Node*& duplicate) const;

private:
    std::unique_ptr<ListOf<Node>[]> m_buckets;
};
