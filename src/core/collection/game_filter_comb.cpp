/*
 * Joins filter nodes with "and" or "or" and passes the work down to them: matching, counting,
 * texts and XML recurse through the children. Conditions are numbered from left to right across
 * the whole tree, whatever the nesting, and ConditionAt and ConnectorAt translate such a number
 * into a child and a number inside it. The reader functions build the same tree from XML, with a
 * nesting level passed along to limit the depth.
 */
#include "core/base/xml_file_writer.h"
#include "core/base/xml_reader.h"
#include "core/collection/filter_vocabulary.h"
#include "core/collection/game_filter_tree.h"

namespace {

// Combinations read from XML nest at most this deep: a filter read from the settings can
// always be written back inside them, and reading stays bounded whatever the input.
constexpr int kMaxReadNesting = 3;

// Reads on past the end tag of an element the filter does not know.
void SkipElement(XMLReader& reader) {
    // An empty element has no end tag, so reading on would run into the elements after it.
    if (reader.IsEmptyElement()) return;
    String8 name = reader.GetTagName();
    while (reader.NextChild(name.Text())) {
    }
}

void ReadChildren(KvGameFilterComb& comb, XMLReader& reader, int nesting);

// The node of a child element, or null for an element that is none.
KvGameFilterBase* ReadNode(XMLReader& reader, int nesting) {
    if (reader.IsElement("cond")) {
        auto* cond = new KvGameFilterCond();
        cond->ReadXML(reader);
        return cond;
    }
    bool isOr = reader.IsElement("or");
    // A top combination is read at level 0, and those inside it at levels 1 and 2. One at level 3
    // is skipped with its content.
    if ((isOr || reader.IsElement("and")) && nesting < kMaxReadNesting) {
        auto* comb = new KvGameFilterComb(isOr);
        ReadChildren(*comb, reader, nesting + 1);
        return comb;
    }
    SkipElement(reader);
    return nullptr;
}

void ReadChildren(KvGameFilterComb& comb, XMLReader& reader, int nesting) {
    if (reader.IsEmptyElement()) return;
    const char* name = comb.IsOr() ? "or" : "and";
    // The loop ends at the end tag of this combination. It relies on ReadNode consuming a child
    // completely, also one that it skips.
    while (reader.NextChild(name)) {
        if (KvGameFilterBase* child = ReadNode(reader, nesting)) comb.Add(child);
    }
}

}  // namespace

KvGameFilterBase* ReadFilterNodeXML(XMLReader& reader) { return ReadNode(reader, 0); }

KvGameFilterComb::~KvGameFilterComb() = default;

void KvGameFilterComb::Add(KvGameFilterBase* node) {
    // Null is accepted and ignored, so the typed-text parser can add the result of an empty part
    // without a test.
    if (node != nullptr) m_children.Append(node);
}

KvGameFilterBase* KvGameFilterComb::Clone() const {
    auto* copy = new KvGameFilterComb(m_isOr);
    for (const KvGameFilterBase* child : m_children) copy->Add(child->Clone());
    return copy;
}

// Starts at level 1 because this combination is itself the first level.
void KvGameFilterComb::ReadXML(XMLReader& reader) { ReadChildren(*this, reader, 1); }

bool KvGameFilterComb::Matches(const Node* root) const {
    for (const KvGameFilterBase* child : m_children) {
        // An "or" is settled by the first child that passes, an "and" by the first that fails;
        // both are the case where the child's answer equals m_isOr. Without children an "and"
        // passes and an "or" does not.
        if (child->Matches(root) == m_isOr) return m_isOr;
    }
    return !m_isOr;
}

int KvGameFilterComb::ConditionCount() const {
    int count = 0;
    for (const KvGameFilterBase* child : m_children) count += child->ConditionCount();
    return count;
}

KvGameFilterCond* KvGameFilterComb::ConditionAt(int index) const {
    if (index < 0) return nullptr;
    for (const KvGameFilterBase* child : m_children) {
        int n = child->ConditionCount();
        if (index < n) return child->ConditionAt(index);
        // In "a & b | c" the first child holds two conditions, so index 2 becomes index 0 of the
        // second child and finds c.
        index -= n;
    }
    return nullptr;
}

int KvGameFilterComb::ConnectorAt(int index) const {
    if (index < 0 || index + 1 >= ConditionCount()) return kFilterNoConnector;
    for (const KvGameFilterBase* child : m_children) {
        int n = child->ConditionCount();
        if (index < n - 1) return child->ConnectorAt(index);
        // The connector after the last condition of a child is this node's own; those further left
        // belong to the child. In "a & b | c" index 0 gives "and" from the inner node, index 1
        // gives "or", and index 2 has nothing after it.
        if (index == n - 1) return m_isOr ? kFilterOr : kFilterAnd;
        index -= n;
    }
    return kFilterNoConnector;
}

void KvGameFilterComb::WriteXML(XMLFileWriter& writer) const {
    int count = m_children.Count();
    if (count == 0) return;
    // A single child is written without an element around it, which saves a nesting level when it
    // is read back.
    if (count == 1) {
        m_children.Head()->WriteXML(writer);
        return;
    }
    XMLElement element(m_isOr ? "or" : "and", writer);
    for (const KvGameFilterBase* child : m_children) child->WriteXML(writer);
}

// The result is null, a new copy of the only child, or this node itself. A caller must compare it
// with this node before deleting either one.
KvGameFilterBase* KvGameFilterComb::Simplify() const {
    int count = m_children.Count();
    if (count == 0) return nullptr;
    if (count == 1) return m_children.Head()->Clone();
    return const_cast<KvGameFilterComb*>(this);
}

bool KvGameFilterComb::Text(String8& out) const {
    out.Clear();
    int count = m_children.Count();
    if (count == 0) return true;
    if (count == 1) {
        m_children.Head()->Text(out);
        return true;
    }
    bool complete = true;
    String8 part;
    for (const KvGameFilterBase* child : m_children) {
        if (!child->Text(part)) complete = false;
        // A child without text gets no separator either, so no " & " is left standing alone.
        if (part.IsEmpty()) continue;
        if (!out.IsEmpty()) out.Append(m_isOr ? " | " : " & ");
        out.Append(part);
    }
    return complete;
}

bool KvGameFilterComb::Equals(const KvGameFilterBase& other) const {
    const auto* that = dynamic_cast<const KvGameFilterComb*>(&other);
    // The order of children counts: "a & b" is not equal to "b & a". Equal counts are needed
    // before the loop, which tests only the first iterator for its end.
    if (that == nullptr || that->m_isOr != m_isOr || that->m_children.Count() != m_children.Count()) return false;
    auto a = m_children.begin();
    auto b = that->m_children.begin();
    for (; a != m_children.end(); ++a, ++b) {
        if (!(*a)->Equals(**b)) return false;
    }
    return true;
}
