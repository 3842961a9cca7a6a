#pragma once
// PropertyList: the properties of one node in insertion order. The list owns them:
// removing deletes unless the operation only detaches. An empty list is a null pointer,
// so a list costs one word inside a node record.

#include "core/base/list_of.h"

class Property;

class PropertyList : public ListOf<Property> {
public:
    PropertyList() = default;
    PropertyList(const PropertyList&) = delete;
    PropertyList& operator=(const PropertyList&) = delete;
    ~PropertyList() { DeleteAll(); }

    void Init() { List::Clear(); }
    // Deletes every property; the list is empty afterwards.
    void DeleteAll();

    // The first property matching the id (groups match their members); null when none.
    Property* Find(int id) const;
    // Exactly one property, and it matches the id.
    bool HoldsOnly(int id) const;
    // Removes what the property replaces, then appends it (unless it is already held).
    void Add(Property* property);
    // Deletes every property matching the id except `except`; true when one went.
    bool RemoveMatching(int id, const Property* except);
    // Takes the object out and deletes it; true when it was held.
    bool Remove(Property* property);
    // Takes the object out without deleting it; true when it was held.
    bool Detach(Property* property);
    // Puts fresh in old's place and deletes old; false (fresh not taken) when old is not held.
    bool Replace(Property* old, Property* fresh);
    // Deletes every property held by `other` and takes it out of this list.
    void RemoveAll(const ListOf<Property>& other);
    void MoveToFront(int id);
    // The header properties of a root first, in the order SGF files give them.
    void OrderForWriting();
    Property* FindContainingText(const char* text, bool matchCase) const;
};
