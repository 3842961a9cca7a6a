#pragma once
// ListCheckingDuplicates: the duplicate check as a list of games is listed, the same for
// a games tab and for the benchmark that times it.
// Main thread only, like the detector.

#include <functional>

#include "core/base/list_of.h"

class DuplicateGameDetector;
class Node;
class ProgressDialog;

// Walks the roots in order (null entries and non-roots skipped, uncounted). Games on
// boards larger than 19 are neither checked nor listed. Each other game gets its signature
// when it has none and is looked up among the games listed before it; for a game found,
// onDuplicate(game, earlier) answers whether it is listed all the same. Listed games are
// appended to listed in order, and while checking also added to the detector. The
// progress counts each root and each duplicate; a cancel stops the checking (the
// remaining games are listed unchecked), not the listing.
void ListCheckingDuplicates(const ListOf<Node>& roots, DuplicateGameDetector& detector,
                            const std::function<bool(Node* game, Node* earlier)>& onDuplicate,
                            ProgressDialog* progress, ListOf<Node>& listed);
