#pragma once
// KvGameFilter: a named game filter of a games list. A games tab owns its active filter
// and a list of named ones, stored in the settings as XML ("filter", "and", "or",
// "cond"); the quick-search field turns typed text into one. Inactive, or without a
// tree, it passes every game.

#include <memory>

#include "core/base/string8.h"
#include "core/collection/game_filter.h"

class GamesArray;
class KvGameFilterBase;
class XMLFileWriter;
class XMLReader;

class KvGameFilter : public GameFilter {
public:
    // The placeholder the readout shows for an unnamed filter without text (text 3007);
    // typed back into the quick-search field it changes nothing.
    static constexpr int kUnnamedFilterTextId = 3007;

    // Inactive, no tree, no name.
    explicit KvGameFilter(GamesArray* games);
    // Copy: the same games array, active flag and name, a clone of the tree.
    KvGameFilter(const KvGameFilter& other);
    KvGameFilter& operator=(const KvGameFilter& other) { return Assign(other); }
    ~KvGameFilter() override;

    // Copy and swap.
    KvGameFilter& Assign(const KvGameFilter& other);
    // Exchanges the active flag, the tree and the name; each keeps its games array.
    void Swap(KvGameFilter& other);

    GameFilter* Clone() const override { return new KvGameFilter(*this); }
    bool Accepts(const Node* root) const override { return Matches(root); }
    bool IsNarrowingOf(const GameFilter& other) const override { return IsNarrowerThan(other); }

    // True when inactive, without a tree, or when the tree passes the game.
    bool Matches(const Node* root) const;
    // Both filters active with trees, and this tree narrower than the other's.
    bool IsNarrowerThan(const GameFilter& other) const;

    GamesArray* Games() const { return m_games; }
    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    KvGameFilterBase* Root() const { return m_root.get(); }
    // Takes the tree over; the old one is deleted.
    void SetRoot(KvGameFilterBase* root);
    const String8& Name() const { return m_name; }
    void SetName(const String8& name) { m_name = name; }

    // Replaces the tree by its simplified form when there is one.
    void Simplify();

    // The text of the filter readout: empty without a tree; the tree's text form when it
    // has one; else the name, or text 3007 when the name is blank.
    void ReadoutText(String8& out) const;
    // Parses the text leniently (stored filters, presets): text that holds nothing
    // changes nothing; anything else becomes the simplified tree and the filter active.
    void SetFromText(const String8& text);
    // What the user typed into the quick-search field. An empty text makes the filter
    // inactive and drops the tree; the readout's placeholder changes nothing. A text
    // that holds nothing, names a keyword without a known operator or gives "<>" without
    // two bounds is refused: the filter stays as it was and the answer is the text id
    // of the message for the user. 0 when the text was taken.
    int SetQuickText(const String8& text);
    // One condition whose value is taken as it stands, "|" and "&" included (a game's name
    // from a link); the filter becomes active.
    void SetLiteralCondition(int field, int op, const String8& value);

    // "filter" with "name", "active" and "menu" (each only when set) around the tree;
    // nothing without a tree.
    void WriteXML(XMLFileWriter& writer, bool inMenu) const;
    // Reads a "filter" element (the reader stands on its start tag); the last "cond",
    // "and" or "or" inside becomes the tree.
    void ReadXML(XMLReader& reader, bool& inMenu);

    // For a filter editor: the condition at an index (its field's name with code, its
    // operator's name, its value) and the connector after it; false past the last.
    bool ConditionFieldName(int index, String8& out) const;
    bool ConditionOperatorName(int index, String8& out) const;
    bool ConditionValue(int index, String8& out) const;
    void ConnectorNameAt(int index, String8& out) const;

private:
    GamesArray* m_games;  // not owned
    bool m_active = false;
    std::unique_ptr<KvGameFilterBase> m_root;
    String8 m_name;
};
