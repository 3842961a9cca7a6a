#pragma once
// FlowGoData: the "go" element, a board position with moves and game information. It
// shows nothing itself: paragraphs point into it and diagrams continue from it. The
// position comes from the element's attributes, from an SGF text, or from another
// position element (its base) at a given move.

#include <cstdint>

#include "core/base/list.h"
#include "core/base/string8.h"
#include "core/book/flow.h"
#include "core/book/go_data.h"
#include "core/tree/property_list.h"

class Node;

namespace Book {

class FlowGoData : public Flow {
public:
    // Uses the given position (not owned), or makes and owns a new one.
    explicit FlowGoData(GoData* given = nullptr);
    FlowGoData(FlowGoData* baseElement, int atMove, const List& movePoints);
    FlowGoData(FlowGoData* baseElement, int atMove, GoData* given);
    FlowGoData(FlowGoData* baseElement, int atMove, int toMove);
    // The position before the start node and the moves down to the end node.
    FlowGoData(Node* start, Node* end);
    FlowGoData(const FlowGoData& other);
    ~FlowGoData() override;
    Flow* Clone() const override;
    void ReadAttributes(BookElement& source, FlowBook* book) override;
    void StoreAttributes() override;
    virtual int DefaultFirstMove() const { return 1; }

    void EnsurePosition();
    // The first game of the text, down to the end of its main line; false when the text
    // holds no game.
    bool ReadSgfAttribute(const String8& text);
    void CopyGameInfo(const Node* node);
    void CopyGameInfoItem(const Node* node, int propertyId);
    void AddGameInfo(int propertyId, const String8& text);
    void AddGameInfoFromAttribute(const BookAttributeList& attributes, int propertyId);
    // Gives an unnamed base the ID "d" and the book's counter.
    void NameBase(FlowBook* book);
    bool SetBaseIfArises(FlowGoData* candidate);
    bool SetBaseIfNearlyArises(FlowGoData* candidate);
    void SetAddedStones(const List& blacks, const List& whites, const List& empties);
    int AtInEffect() const;
    int ToInEffect() const;
    bool IsLargePosition() const;
    void ToSgfText(String8& out);

    GoData* position = nullptr;
    bool ownsPosition = false;
    FlowGoData* base = nullptr;  // not owned
    String8 baseId;
    int32_t at = 0;   // 999: after the base's last move
    int32_t to = 0;   // 999: the base's last move; 0 none
    int32_t firstMove = 0;
    // Stones added and points emptied; without a base only the emptied points are kept,
    // and not applied: they tell what the set-up changed.
    List addBlack, addWhite, removePoints;
    PropertyList gameInfo;  // TextProperty items

protected:
    // For diagrams: the element type and the diagram as the position.
    FlowGoData(int elementType, GoData* given);
    // The base an element without "base" continues from.
    virtual FlowGoData* DefaultBase(FlowBook* book) const;
    // The position's first move number for the base's moves: its first move, or 1.
    int BaseOrigin() const;
};

// The attribute type of a game-information property id; 0 for none.
int AttributeForInfoProperty(int propertyId);
// The property's two-letter code in lower case; empty when the id has none.
void InfoAttributeName(int propertyId, String8& out);

}  // namespace Book
