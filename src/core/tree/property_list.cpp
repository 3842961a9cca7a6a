/*
 * Holds a node's properties and enforces which of them exclude each other. Add first deletes what
 * the new property replaces, then appends it; lookups and removals compare through MatchesId, so a
 * group id reaches its members. The list owns its objects, and the inherited Remove is called by
 * its full name wherever an object must only be unlinked.
 */
#include "core/tree/property_list.h"

#include <vector>

#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"

void PropertyList::DeleteAll() {
    for (Property* property : *this) delete property;
    List::Clear();
}

Property* PropertyList::Find(int id) const {
    for (Property* property : *this) {
        if (property->MatchesId(id)) return property;
    }
    return nullptr;
}

bool PropertyList::HoldsOnly(int id) const {
    return !IsEmpty() && CountUpTo(1) == 1 && Head()->MatchesId(id);
}

void PropertyList::Add(Property* property) {
    int id = property->Id();
    // Properties with the id kIdUnknown skip the replacing step, so a node can hold several of
    // them.
    if (!IsEmpty() && id != kIdUnknown) {
        uint32_t flags = PropertyFlags(id);
        // An ordinary id replaces only its own kind. A move, a move annotation or a position
        // annotation clears its whole group, so a node keeps one of each.
        if ((flags & (kPropMoveAnnotation | kPropPositionAnnotation | kPropMove)) == 0) {
            RemoveMatching(id, property);
        } else if (flags & kPropMove) {
            RemoveMatching(kIdMoveGroup, property);
        } else if (flags & kPropMoveAnnotation) {
            RemoveMatching(kIdMoveAnnotationGroup, property);
        } else {
            RemoveMatching(kIdPositionAnnotationGroup, property);
        }
    }
    // The new property was excepted above, so adding one that is already held neither deletes it
    // nor enters it twice.
    if (!Contains(property)) Append(property);
}

bool PropertyList::RemoveMatching(int id, const Property* except) {
    // Matches are gathered first so that the list does not change while it is being walked.
    std::vector<Property*> doomed;
    for (Property* property : *this) {
        if (property != except && property->MatchesId(id)) doomed.push_back(property);
    }
    for (Property* property : doomed) {
        ListOf<Property>::Remove(property);
        delete property;
    }
    return !doomed.empty();
}

bool PropertyList::Remove(Property* property) {
    if (!ListOf<Property>::Remove(property)) return false;
    delete property;
    return true;
}

bool PropertyList::Detach(Property* property) { return ListOf<Property>::Remove(property); }

bool PropertyList::Replace(Property* old, Property* fresh) {
    int index = IndexOf(old);  // counted from 1; 0 when not held
    if (index == 0) return false;
    SetAt(index - 1, fresh);
    delete old;
    return true;
}

void PropertyList::RemoveAll(const ListOf<Property>& other) {
    for (Property* property : other) {
        // Properties this list does not hold are left alone. The other list keeps its pointers to
        // the deleted ones, so it must not use them afterwards.
        if (ListOf<Property>::Remove(property)) delete property;
    }
}

void PropertyList::MoveToFront(int id) {
    Property* property = Find(id);
    if (property == nullptr || property == Head()) return;
    ListOf<Property>::Remove(property);
    Prepend(property);
}

void PropertyList::OrderForWriting() {
    // Each id goes to the front in turn, so the last of the sequence ends up first.
    static constexpr int kSequence[] = {
        kIdGC, kIdPL, kIdAE, kIdAW, kIdAB, kIdRU, kIdON, kIdAN, kIdUS, kIdCP, kIdSO, kIdRE,
        kIdKM, kIdOH, kIdHA, kIdOT, kIdTM, kIdPC, kIdDT, kIdRO, kIdEV, kIdBT, kIdBR, kIdPB,
        kIdWT, kIdWR, kIdPW, kIdGN, kIdST, kIdCA, kIdAP, kIdSZ, kIdFF, kIdGM,
    };
    // Ids the node lacks are passed over, and properties outside the sequence keep their order
    // behind the header ones.
    for (int id : kSequence) MoveToFront(id);
}

Property* PropertyList::FindContainingText(const char* text, bool matchCase) const {
    for (Property* property : *this) {
        if (property->ContainsText(text, matchCase)) return property;
    }
    return nullptr;
}
