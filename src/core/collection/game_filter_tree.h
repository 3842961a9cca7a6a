#pragma once
// The tree of a game filter: conditions on game-information properties (the black
// player contains a name, the date lies between two years) joined by "and" and "or".
// A KvGameFilter holds one tree as its root; the games array asks it game by game.
//
// Values are compared as bytes, with only ASCII letters folded; nothing in a value is
// ever compiled or evaluated.

#include <cstdint>
#include <vector>

#include "core/base/list_of.h"
#include "core/base/string8.h"

class KvGameFilterCond;
class Node;
class StringStore;
class XMLFileWriter;
class XMLReader;

class KvGameFilterBase {
public:
    KvGameFilterBase() = default;
    KvGameFilterBase(const KvGameFilterBase&) = delete;
    KvGameFilterBase& operator=(const KvGameFilterBase&) = delete;
    virtual ~KvGameFilterBase() = default;

    // A deep copy.
    virtual KvGameFilterBase* Clone() const = 0;
    // Reads the node's element; the reader stands on its start tag.
    virtual void ReadXML(XMLReader& reader) = 0;
    // True when the game (a root) passes.
    virtual bool Matches(const Node* root) const = 0;
    // True when every game this node passes is known to pass the other node too.
    virtual bool IsNarrowerThan(const KvGameFilterBase& other) const = 0;
    virtual int ConditionCount() const = 0;
    // The index-th condition in order; null past the last.
    virtual KvGameFilterCond* ConditionAt(int index) const = 0;
    // The connector (FilterConnector) between condition index and index + 1.
    virtual int ConnectorAt(int index) const = 0;
    virtual void WriteXML(XMLFileWriter& writer) const = 0;
    // A replacement for this node (a new node, or this node itself), or null for none.
    virtual KvGameFilterBase* Simplify() const = 0;
    // The typed form; false when the node has none.
    virtual bool Text(String8& out) const = 0;
    virtual bool Equals(const KvGameFilterBase& other) const = 0;
};

// One condition: a field (a property id, or the fields player, rank and any), an
// operator (FilterOperator) and a value. Matching remembers its answer for each player
// name and header text of the game-information store, so that the games of one player
// cost one comparison; a condition is therefore used by one thread at a time.
class KvGameFilterCond : public KvGameFilterBase {
public:
    KvGameFilterCond() = default;
    KvGameFilterCond(int field, int op, const String8& value);

    KvGameFilterBase* Clone() const override;
    void ReadXML(XMLReader& reader) override;
    bool Matches(const Node* root) const override;
    bool IsNarrowerThan(const KvGameFilterBase& other) const override;
    int ConditionCount() const override { return 1; }
    KvGameFilterCond* ConditionAt(int index) const override;
    int ConnectorAt(int) const override { return 0; }
    void WriteXML(XMLFileWriter& writer) const override;
    KvGameFilterBase* Simplify() const override { return nullptr; }
    bool Text(String8& out) const override;
    bool Equals(const KvGameFilterBase& other) const override;

    int Field() const { return m_field; }
    int Operator() const { return m_op; }
    const String8& Value() const { return m_value; }
    void CopyValue(String8& out) const { out = m_value; }
    void Set(int field, int op, const String8& value);

    // The field's name with its code, as "Black player (PB)"; false when it has none.
    bool FieldNameWithCode(String8& out) const;
    void OperatorName(String8& out) const;
    // What the operator answers for a game without the property: only "!=" and "!~" pass.
    bool MatchesMissingProperty() const;
    // The text of the XML form: code, blank, symbol, blank, value; false when the
    // condition lacks a field or an operator.
    bool CondText(String8& out) const;
    // Reads the text of the XML form; an unknown code gives field 0, an unknown
    // operator 0.
    void SetFromCondText(const String8& text);
    // The two bounds of a "<>" value; false when the value lacks two words.
    bool Bounds(String8& low, String8& high) const;

    // The game passes the condition on one property (a single id, not player, rank or any).
    bool MatchesProperty(const Node* root, int id) const;
    // A text t of the property id compared by the operator with the value.
    bool CompareText(const String8& t, int id) const;

private:
    // Answers per text of the game-information store, kept while the store's texts and
    // the language of names stay as they were.
    struct StoreVerdicts {
        std::vector<uint8_t> cells;  // bits 0-1: the name test, bits 2-3: the raw text contains the value
        const StringStore* store = nullptr;
        uint32_t revision = 0;
        int language = -1;
    };

    bool MatchesFavorite(const Node* root) const;
    bool MatchesAny(const Node* root) const;
    // A name (PB or PW as shown, translations after TABs) passes: one spelling is enough.
    bool NamePasses(const String8& name, int id) const;
    bool StoredNamePasses(StringStore& store, int index, int language) const;
    bool AnyHeaderContains(const Node* root) const;
    // Drops the kept answers when the store's texts or the language changed.
    void PrepareVerdicts(const StringStore& store, int language) const;
    uint8_t& VerdictCell(int index) const;
    void UpdateBounds();

    int m_field = 0;
    int m_op = 0;
    String8 m_value;
    // The bounds of a "<>" value, read once when the value is set.
    String8 m_low;
    String8 m_high;
    bool m_hasBounds = false;
    mutable StoreVerdicts m_verdicts;
};

// Children joined by "and" (all must pass) or by "or" (one is enough).
class KvGameFilterComb : public KvGameFilterBase {
public:
    explicit KvGameFilterComb(bool isOr) : m_isOr(isOr) {}
    ~KvGameFilterComb() override;

    KvGameFilterBase* Clone() const override;
    void ReadXML(XMLReader& reader) override;
    bool Matches(const Node* root) const override;
    bool IsNarrowerThan(const KvGameFilterBase&) const override { return false; }
    int ConditionCount() const override;
    KvGameFilterCond* ConditionAt(int index) const override;
    int ConnectorAt(int index) const override;
    void WriteXML(XMLFileWriter& writer) const override;
    KvGameFilterBase* Simplify() const override;
    bool Text(String8& out) const override;
    bool Equals(const KvGameFilterBase& other) const override;

    // Appends the node and takes it over.
    void Add(KvGameFilterBase* node);
    bool IsOr() const { return m_isOr; }
    int ChildCount() const { return m_children.Count(); }
    KvGameFilterBase* ChildAt(int index) const { return m_children.GetAt(index); }
    const ListOf<KvGameFilterBase>& Children() const { return m_children; }

private:
    OwnerListOf<KvGameFilterBase> m_children;
    bool m_isOr;
};

// The node of the element the reader stands on ("cond", "and" or "or"); null, with the
// element read past, for any other element. Combinations nest at most three deep;
// deeper ones are read past as well.
KvGameFilterBase* ReadFilterNodeXML(XMLReader& reader);
