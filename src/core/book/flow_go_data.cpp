/*
 * Builds a board position with its moves and game information, either on its own or as a
 * continuation of a base element, and turns it back into attributes or SGF text. ReadAttributes
 * settles the base first, because the board size and the meaning of "at" and "to" depend on it,
 * and computes the position from the base at once, so a base has to be read before what continues
 * from it. "at" and "to" are kept in the base's own move numbers and shifted to a count from 1
 * when the position is computed. Before StoreAttributes runs, NameBase gives an unnamed base an ID
 * that can be written.
 */
#include "core/book/flow_go_data.h"

#include <memory>

#include "core/base/list_of.h"
#include "core/base/record_stream.h"
#include "core/board/go_move.h"
#include "core/board/playout_board.h"
#include "core/book/book_attribute.h"
#include "core/book/flow_book.h"
#include "core/book/flow_chapter.h"
#include "core/book/flow_diagram.h"
#include "core/record/record_reader.h"
#include "core/record/sgf_writer.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "core/tree/text_property.h"

namespace Book {

namespace {

// Game-information attributes in reading order, with their property ids.
struct InfoAttribute {
    int attribute;
    int property;
};

// ReadAttributes walks this table and StoreAttributes looks ids up in it, so a property without an
// entry is neither read nor written as an attribute. One that should also be copied from a game's
// root needs a place in kCopiedInfo too.
constexpr InfoAttribute kInfoAttributes[] = {
    {kAttrGn, kIdGN}, {kAttrPb, kIdPB}, {kAttrPw, kIdPW}, {kAttrBr, kIdBR}, {kAttrWr, kIdWR}, {kAttrKm, kIdKM},
    {kAttrHa, kIdHA}, {kAttrRe, kIdRE}, {kAttrTm, kIdTM}, {kAttrDt, kIdDT}, {kAttrPc, kIdPC}, {kAttrEv, kIdEV},
    {kAttrRo, kIdRO}, {kAttrUs, kIdUS}, {kAttrAn, kIdAN}, {kAttrCp, kIdCP}, {kAttrSo, kIdSO},
};

// The order game information is copied from a game's root.
constexpr int kCopiedInfo[] = {kIdGN, kIdPB, kIdBR, kIdPW, kIdWR, kIdKM, kIdHA, kIdRE, kIdTM,
                               kIdDT, kIdPC, kIdEV, kIdRO, kIdUS, kIdAN, kIdCP, kIdSO};

bool IsPlayableSize(int size) { return size >= kMinBoardSize && size <= kMaxBoardSize; }

}  // namespace

int AttributeForInfoProperty(int propertyId) {
    for (const InfoAttribute& item : kInfoAttributes)
        if (item.property == propertyId) return item.attribute;
    // Callers take 0 as "no attribute", so no entry of the table may use 0 as its attribute
    // number.
    return 0;
}

// Takes the code as SGF version 4 spells it and lowers it, so kIdPB gives "pb".
void InfoAttributeName(int propertyId, String8& out) {
    out.Clear();
    AppendCodeText(Property::CodeForVersion(propertyId, 4), out);
    out.ToLower();
}

FlowGoData::FlowGoData(GoData* given) : FlowGoData(kElementGo, given) {}

// The other constructors end up here, directly or through the one above, so their bodies can rely
// on position being set.
FlowGoData::FlowGoData(int elementType, GoData* given) : Flow(elementType), position(given) {
    EnsurePosition();
}

// Here atMove counts the base's moves from 1 and goes to SetFromBase unshifted, unlike the "at" of
// ReadAttributes, which is in the base's own numbering. Without a base the new position stays as
// GoData makes it.
FlowGoData::FlowGoData(FlowGoData* baseElement, int atMove, const List& movePoints) : FlowGoData(nullptr) {
    base = baseElement;
    at = atMove;
    if (base) position->SetFromBase(*base->position, at, List(), List(), movePoints, 0);
}

// Records the base and the move but computes nothing: the given position is taken as it stands.
FlowGoData::FlowGoData(FlowGoData* baseElement, int atMove, GoData* given) : FlowGoData(given) {
    base = baseElement;
    at = atMove;
}

FlowGoData::FlowGoData(FlowGoData* baseElement, int atMove, int toMove) : FlowGoData(nullptr) {
    base = baseElement;
    at = atMove;
    to = toMove;
    if (base) position->SetFromBaseRange(*base->position, at, List(), List(), to);
}

// Game information is copied when start is the root of its game; from a later node CopyGameInfo
// takes nothing.
FlowGoData::FlowGoData(Node* start, Node* end) : FlowGoData(nullptr) {
    position->SetFromNodes(start, end);
    CopyGameInfo(start);
}

FlowGoData::FlowGoData(const FlowGoData& other)
    : Flow(other),
      base(other.base),
      baseId(other.baseId),
      at(other.at),
      to(other.to),
      firstMove(other.firstMove),
      addBlack(other.addBlack),
      addWhite(other.addWhite),
      removePoints(other.removePoints) {
    // An owned position is duplicated, so that each element deletes its own. One that is not owned
    // stays shared: the copy points to the same GoData as the original. The base is shared in both
    // cases.
    if (other.ownsPosition && other.position) {
        position = new GoData(*other.position);
        ownsPosition = true;
    } else {
        position = other.position;
    }
}

FlowGoData::~FlowGoData() {
    // A position handed in from outside, such as one that is part of a diagram, belongs to someone
    // else and must not be deleted here.
    if (ownsPosition) delete position;
}

Flow* FlowGoData::Clone() const { return new FlowGoData(*this); }

void FlowGoData::EnsurePosition() {
    if (position) return;
    position = new GoData();
    ownsPosition = true;
}

FlowGoData* FlowGoData::DefaultBase(FlowBook*) const { return nullptr; }

int FlowGoData::BaseOrigin() const { return base ? base->firstMove : 1; }

void FlowGoData::ReadAttributes(BookElement& e, FlowBook* book) {
    const BookAttributeList& attrs = e.attributes;
    FlowChapter* ch = book ? book->currentChapter : nullptr;
    EnsurePosition();
    // An SGF text that holds a game settles everything: the base, size, stones, moves and
    // information attributes below are then not looked at. A text without a game falls through to
    // them.
    if (ReadSgfAttribute(attrs.GetText(kAttrSgf))) return;

    baseId = attrs.GetText(kAttrBase);
    // A base set before reading is kept unless the attribute names another or says "none".
    // DefaultBase is asked when there is neither a base nor a "base" attribute.
    FlowGoData* b = base;
    if (!b && baseId.IsEmpty()) {
        b = DefaultBase(book);
    } else if (baseId.EqualsText("none")) {
        b = nullptr;
    } else if (!baseId.IsEmpty()) {
        // The current chapter is searched before the whole book, so an ID found in the chapter
        // wins over the same ID elsewhere.
        Flow* found = ch ? ch->FindById(baseId) : nullptr;
        if (!found && book) found = book->FindById(baseId);
        auto* candidate = dynamic_cast<FlowGoData*>(found);
        // An element that names itself as its base would continue from itself without end.
        if (candidate && candidate != this) {
            b = candidate;
        } else {
            String8 message("refers to non-existent base: ");
            message.Append(baseId);
            AddMessage(message);
        }
    }
    // Must come before BaseOrigin and DefaultFirstMove are called below, since BaseOrigin reads
    // the member and not b.
    base = b;

    // Without "sz" the size is the base's, or 19 when there is no base. A size out of range is
    // reported and replaced by 19.
    int size = attrs.GetInt(kAttrSz, b ? b->position->boardSize : 19);
    if (!IsPlayableSize(size)) {
        AddMessage("board size must be 2 to 19");
        size = 19;
    }
    if (b && size != b->position->boardSize) {
        AddMessage("board size must be same as base, maybe add base=none");
        base = nullptr;
    }
    const int s = b ? b->position->boardSize : size;

    BWSet stones;
    attrs.GetPointSet(kAttrAb, s, stones[0]);
    attrs.GetPointSet(kAttrAw, s, stones[1]);
    PointSet empties;
    attrs.GetPointSet(kAttrAe, s, empties);
    const int color = attrs.GetColor(kAttrPl);

    // The number of the base's first move. If the base starts at move 21 and has 10 moves, o is 21
    // and its moves are 21 to 30.
    const int o = BaseOrigin();
    at = attrs.GetInt(kAttrAt, o);
    to = attrs.GetInt(kAttrTo, 0);
    firstMove = attrs.GetInt(kAttrMn, DefaultFirstMove());
    List movePoints;
    attrs.GetPointList(kAttrMv, s, movePoints);

    if (!base) {
        position->SetPositionAndMoves(s, stones, color != 0 ? color : kBlack, movePoints);
        position->firstMoveNumber = firstMove;
        // Kept, not applied: the points a position's set-up emptied, which its figures
        // show; the stones are as "ab" and "aw" give them, for any reader.
        empties.ToList(removePoints);
    } else {
        const int n = base->position->moves.Count();
        // With o = 21 and n = 10, the end value gives a = 31, just after the last move, and 0
        // gives 21, the position before the first move.
        int a = at == kAttrEndValue ? o + n : at == 0 ? o : at;
        // The end value gives the last move itself: 10 + 21 - 1 = 30. A "to" of 0 stays 0 and
        // means that no range is taken.
        int t = to == kAttrEndValue ? n + o - 1 : to;
        stones[0].ToList(addBlack);
        stones[1].ToList(addWhite);
        empties.ToList(removePoints);
        // These checks only report; a is passed on below unchanged. The value o + n is still
        // allowed, as it means the position after all the base's moves.
        if (a > o + n) {
            String8 message("'at' too large: ");
            message.AppendInt(a);
            message.Append(" max: ");
            message.AppendInt(o + n);
            AddMessage(message);
        } else if (a < o) {
            String8 message("'at' too small: ");
            message.AppendInt(a);
            message.Append(" min: ");
            message.AppendInt(o);
            AddMessage(message);
        }
        // Without "to" the element plays its own "mv" moves from the base's position at a. With
        // "to" the moves are the base's own from a to t, and "mv" and "pl" are not used.
        // Subtracting o - 1 turns the numbers into a count from 1: 23 with o = 21 becomes 3.
        if (t == 0) {
            position->SetFromBase(*base->position, a - (o - 1), addBlack, addWhite, movePoints, color);
        } else {
            if (t > n + o - 1) {
                String8 message("'to' too large: ");
                message.AppendInt(t);
                message.Append(" max: ");
                message.AppendInt(n + o - 1);
                AddMessage(message);
            }
            position->SetFromBaseRange(*base->position, a - (o - 1), addBlack, addWhite, t - (o - 1));
        }
        position->firstMoveNumber = firstMove;
        // Has to follow the calls above, which set up the position that the points are taken from.
        position->RemoveSetupPoints(removePoints);
    }

    List ko;
    attrs.GetPointList(kAttrKoPoint, s, ko);
    // Further points in the attribute are ignored. A koPoint of 0 stands for no ko, which is what
    // StoreAttributes tests.
    if (!ko.IsEmpty()) position->koPoint = int(ko.Head());

    for (const InfoAttribute& item : kInfoAttributes) AddGameInfoFromAttribute(attrs, item.property);
}

// Mirrors ReadAttributes: values that reading would supply by default are left out. With a base
// the size is not written, since it is taken from the base again.
void FlowGoData::StoreAttributes() {
    BookAttributeList& attrs = element.attributes;
    const int s = position->boardSize;
    List points;
    if (!base) {
        attrs.SetIntUnlessDefault(kAttrSz, s, 19);
        // A position with stones always says who moves.
        attrs.SetColorUnlessDefault(kAttrPl, position->toPlay, position->setup.IsEmpty() ? kBlack : 0);
        attrs.SetPointSetOrRemove(kAttrAb, position->setup[0], s);
        attrs.SetPointSetOrRemove(kAttrAw, position->setup[1], s);
        attrs.SetPointListOrRemove(kAttrAe, removePoints, s);
        position->GetMovePoints(points);
        attrs.SetPointListOrRemove(kAttrMv, points, s);
        if (position->koPoint != 0) {
            List ko;
            ko.Append(position->koPoint);
            attrs.SetPointList(kAttrKoPoint, ko, s);
        }
    } else {
        attrs.SetTextOrRemove(kAttrBase, baseId);
        attrs.SetIntUnlessDefault(kAttrAt, at, 1);
        attrs.SetIntUnlessDefault(kAttrTo, to, 0);
        // With a range the moves and the player come from the base, so "pl" and "mv" are written
        // only without one.
        if (to == 0) {
            const int o = BaseOrigin();
            int a = at == kAttrEndValue ? o + base->position->moves.Count() : at == 0 ? o : at;
            // The colour is written only if it differs from the one due in the base at that move.
            // The shift from at to a count from 1 must stay the same as in ReadAttributes.
            attrs.SetColorUnlessDefault(kAttrPl, position->toPlay, base->position->ToPlayAfter(a - (o - 1), nullptr));
            position->GetMovePoints(points);
            attrs.SetPointListOrRemove(kAttrMv, points, s);
        }
        attrs.SetPointListOrRemove(kAttrAb, addBlack, s);
        attrs.SetPointListOrRemove(kAttrAw, addWhite, s);
        attrs.SetPointListOrRemove(kAttrAe, removePoints, s);
    }
    for (Property* property : gameInfo) {
        int attribute = AttributeForInfoProperty(property->Id());
        if (attribute == 0) continue;
        auto* text = dynamic_cast<TextProperty*>(property);
        if (text) {
            // A handicap of "0" says nothing and is left out, here and for properties that are not
            // text below.
            if (property->Id() == kIdHA && text->Text().EqualsText("0")) continue;
            attrs.SetText(attribute, text->Text());
        } else {
            String8 value;
            if (property->WriteValue(value, 4, s, Property::kUTF8)) {
                if (property->Id() == kIdHA && value.EqualsText("0")) continue;
                attrs.SetText(attribute, value);
            }
        }
    }
}

// Builds a temporary game tree, follows first sons from the first game's root to the end, and
// takes position, first move number and game information from that line.
bool FlowGoData::ReadSgfAttribute(const String8& text) {
    if (text.IsEmpty()) return false;
    RecordStream stream(text.Text());
    ListOf<Node> games;
    ReadGames(stream, games, nullptr, false, nullptr);
    if (games.IsEmpty()) return false;
    Node* root = games.Head();
    Node* end = root;
    while (end->FirstSon()) end = end->FirstSon();
    int size = 0;
    // A size out of range is reported, but the game is still read. A root without a size gives no
    // message.
    if (root->TryGetInt(kIdSZ, size) && !IsPlayableSize(size)) AddMessage("board size must be 2 to 19");
    EnsurePosition();
    position->SetFromNodes(root, end);
    // The moves are numbered from 1, so that diagrams based on it count from there.
    firstMove = position->firstMoveNumber;
    CopyGameInfo(root);
    // The nodes belong to this method. They are freed last, after position and gameInfo have been
    // filled from them, and the games that were not used go too.
    for (Node* game : games) game->DeleteGameTree();
    return true;
}

void FlowGoData::CopyGameInfo(const Node* node) {
    if (!node || !node->IsRoot()) return;
    for (int id : kCopiedInfo) CopyGameInfoItem(node, id);
}

// Goes through the property's text form, so an item becomes a TextProperty whatever its type in
// the tree. Missing or empty ones add nothing.
void FlowGoData::CopyGameInfoItem(const Node* node, int propertyId) {
    String8 text;
    if (node->GetPropText(propertyId, text)) AddGameInfo(propertyId, text);
}

void FlowGoData::AddGameInfo(int propertyId, const String8& text) {
    if (text.IsEmpty()) return;
    auto* property = new TextProperty(propertyId, 0);
    property->SetText(text);
    gameInfo.Add(property);
}

void FlowGoData::AddGameInfoFromAttribute(const BookAttributeList& attributes, int propertyId) {
    int attribute = AttributeForInfoProperty(propertyId);
    if (attribute != 0) AddGameInfo(propertyId, attributes.GetText(attribute));
}

// With the counter at 7 an unnamed base becomes "d7" and the counter moves to 8. A base that has
// an ID keeps it, and baseId is brought into line either way.
void FlowGoData::NameBase(FlowBook* book) {
    if (!base || !book) return;
    if (base->element.id.IsEmpty()) {
        base->element.id.AssignText("d");
        base->element.id.AppendInt(book->goDataIdCounter++);
    }
    baseId = base->element.id;
}

// Makes the candidate the base if this position can be had from it by moves a and t; otherwise
// nothing changes.
bool FlowGoData::SetBaseIfArises(FlowGoData* candidate) {
    int a = 0, t = 0;
    if (!candidate || !position->ArisesFrom(*candidate->position, a, t)) return false;
    base = candidate;
    at = a;
    to = t;
    if (dynamic_cast<FlowDiagram*>(candidate)) {
        // The match counts moves from 1, while a diagram may start later. For a diagram whose
        // first move is 21, an at of 3 becomes 23. Zero is left alone because it has a meaning of
        // its own.
        const int shift = candidate->firstMove - 1;
        if (at != 0) at += shift;
        if (to != 0) to += shift;
    }
    return true;
}

// Accepts a candidate that differs by a few stones and records these as added stones. "to" is
// cleared, so the element keeps its own moves instead of a range of the base's.
bool FlowGoData::SetBaseIfNearlyArises(FlowGoData* candidate) {
    int a = 0;
    BWSet extra;
    if (!candidate || !position->NearlyArisesFrom(*candidate->position, 2, a, extra)) return false;
    base = candidate;
    at = a;
    to = 0;
    extra[0].ToList(addBlack);
    extra[1].ToList(addWhite);
    return true;
}

// Changes the recorded lists only; the stones in position stay as they are.
void FlowGoData::SetAddedStones(const List& blacks, const List& whites, const List& empties) {
    // In point order, once each, as reading them back from the saved attributes gives them.
    PointSet::InitFromList(blacks).ToList(addBlack);
    PointSet::InitFromList(whites).ToList(addWhite);
    PointSet::InitFromList(empties).ToList(removePoints);
}

// Resolves the end value against the base as it is now: first move 21 with 10 moves gives 31, and
// ToInEffect gives 30. Other values, 0 included, come back unchanged.
int FlowGoData::AtInEffect() const {
    if (at != kAttrEndValue) return at;
    return base ? base->firstMove + base->position->moves.Count() : 0;
}

int FlowGoData::ToInEffect() const {
    if (to != kAttrEndValue) return to;
    return base ? base->position->moves.Count() + base->firstMove - 1 : 0;
}

bool FlowGoData::IsLargePosition() const {
    if (dynamic_cast<const FlowDiagram*>(this) || position->boardSize != 19) return false;
    // Set-up stones and moves count together: 5 black, 4 white and 12 moves make 21, which is
    // large, while 20 is not.
    return position->setup[0].Count() + position->setup[1].Count() + position->moves.Count() > 20;
}

void FlowGoData::ToSgfText(String8& out) {
    Node* root = GameInfoNode::New();
    root->SetInt(kIdSZ, position->BoardSizeForPlay());
    root->SetInt(kIdPL, position->toPlay);
    List points;
    position->setup[0].ToList(points);
    if (!points.IsEmpty()) root->SetPointList(kIdAB, points);
    // The list is used again for White, which relies on ToList replacing the black points it still
    // holds.
    position->setup[1].ToList(points);
    if (!points.IsEmpty()) root->SetPointList(kIdAW, points);
    root->SetPropsFromList(gameInfo);
    String8 cp;
    if (FlowBook* book = GetBook()) {
        String8 key;
        int place = 0;
        cp = book->element.id;
        // A book with ID "b1" and a key "3" give "b1+3"; if the element is not found in the
        // chapters the text ends at the plus sign. Outside a book no such text is set.
        cp.AppendChar('+');
        if (book->LocateInChapters(this, key, place)) cp.Append(key);
    }
    if (!cp.IsEmpty()) root->SetText(kIdCP, cp);
    Node* node = root;
    for (int64_t move : position->moves) {
        // Each move becomes the first son of the one before, so the game is a single line without
        // variations.
        node = node->NewFirstSon(false);
        node->SetMove(GoMove(MovePoint(int(move)), MoveColor(int(move))), false);
    }
    RecordStream stream(FileStream::kTextOutput);
    WriteGame(stream, root, 4, false, true, false);
    stream.Close();
    out = stream.outputText;
    // The tree was made just for writing, so it is freed once the text has been taken.
    root->DeleteGameTree();
}

}  // namespace Book
