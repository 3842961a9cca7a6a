/*
 * Decides which games of a list pass, by a tree of conditions and connectors that the filter owns
 * through m_root. Helpers parse text and XML into such a tree and SetRoot installs it; SetFromText
 * and SetQuickText then simplify it and turn the filter on, in that order. Matches asks the tree
 * only while the filter is active, so SetActive(false) keeps the tree for later. The index-based
 * getters ask the tree for one condition or connector at a time.
 */
#include "core/collection/kv_game_filter.h"

#include <utility>

#include "core/base/xml_file_writer.h"
#include "core/base/xml_reader.h"
#include "core/collection/filter_text_parser.h"
#include "core/collection/filter_vocabulary.h"
#include "core/collection/game_filter_tree.h"
#include "core/settings/text_lookup.h"

KvGameFilter::KvGameFilter(GamesArray* games) : m_games(games) {}

KvGameFilter::KvGameFilter(const KvGameFilter& other)
    : m_games(other.m_games),
      m_active(other.m_active),
      m_root(other.m_root != nullptr ? other.m_root->Clone() : nullptr),
      m_name(other.m_name) {}

KvGameFilter::~KvGameFilter() = default;

KvGameFilter& KvGameFilter::Assign(const KvGameFilter& other) {
    if (this != &other) {
        // The clone is made before this filter changes, so an exception while copying leaves it as
        // it was; the old tree goes into copy and is deleted with it.
        KvGameFilter copy(other);
        Swap(copy);
    }
    return *this;
}

void KvGameFilter::Swap(KvGameFilter& other) {
    std::swap(m_active, other.m_active);
    m_root.swap(other.m_root);
    m_name.Swap(other.m_name);
}

void KvGameFilter::SetRoot(KvGameFilterBase* root) {
    // Resetting to the pointer already held would delete the tree and keep a dangling pointer to
    // it.
    if (root != m_root.get()) m_root.reset(root);
}

bool KvGameFilter::Matches(const Node* root) const {
    return !m_active || m_root == nullptr || m_root->Matches(root);
}

bool KvGameFilter::IsNarrowerThan(const GameFilter& other) const {
    const auto* that = dynamic_cast<const KvGameFilter*>(&other);
    if (that == nullptr || !m_active || !that->m_active || m_root == nullptr || that->m_root == nullptr) return false;
    return m_root->IsNarrowerThan(*that->m_root);
}

void KvGameFilter::Simplify() {
    if (m_root == nullptr) return;
    KvGameFilterBase* simpler = m_root->Simplify();
    // Null or the same node means there is nothing to replace. Any other node is taken over and
    // the old root deleted, so it must not need the old root any more.
    if (simpler != nullptr && simpler != m_root.get()) m_root.reset(simpler);
}

void KvGameFilter::ReadoutText(String8& out) const {
    out.Clear();
    if (m_root == nullptr) return;
    if (m_root->Text(out)) return;
    out = m_name;
    if (out.IsBlank()) out = GetLangText(kUnnamedFilterTextId);
}

void KvGameFilter::SetFromText(const String8& text) {
    KvGameFilterBase* parsed = ParseFilterText(text);
    if (parsed == nullptr) return;
    SetRoot(parsed);
    Simplify();
    m_active = true;
}

int KvGameFilter::SetQuickText(const String8& text) {
    if (text.IsEmpty()) {
        m_active = false;
        m_root.reset();
        return 0;
    }
    if (text == GetLangText(kUnnamedFilterTextId)) return 0;
    // The parsed tree is held here until it has passed the check, so a refused text frees it and
    // leaves the present tree and active flag alone.
    std::unique_ptr<KvGameFilterBase> parsed(ParseFilterText(text));
    if (int problem = FilterTextProblem(parsed.get())) return problem;
    SetRoot(parsed.release());
    Simplify();
    m_active = true;
    return 0;
}

void KvGameFilter::SetLiteralCondition(int field, int op, const String8& value) {
    SetRoot(new KvGameFilterCond(field, op, value));
    m_active = true;
}

void KvGameFilter::WriteXML(XMLFileWriter& writer, bool inMenu) const {
    if (m_root == nullptr) return;
    XMLElement element("filter", writer);
    writer.WriteAttributeIfNotEmpty(String8("name"), m_name);
    if (m_active) writer.WriteAttribute(String8("active"), String8("1"));
    if (inMenu) writer.WriteAttribute(String8("menu"), String8("1"));
    m_root->WriteXML(writer);
}

void KvGameFilter::ReadXML(XMLReader& reader, bool& inMenu) {
    m_name = reader.GetAttribute("name");
    m_active = reader.GetAttribute("active").EqualsText("1");
    inMenu = reader.GetAttribute("menu").EqualsText("1");
    if (reader.IsEmptyElement()) return;
    while (reader.NextChild("filter")) {
        // A later child replaces the tree of an earlier one, and a child that gives no node leaves
        // it.
        if (KvGameFilterBase* node = ReadFilterNodeXML(reader)) SetRoot(node);
    }
}

bool KvGameFilter::ConditionFieldName(int index, String8& out) const {
    const KvGameFilterCond* cond = m_root != nullptr ? m_root->ConditionAt(index) : nullptr;
    out.Clear();
    return cond != nullptr && cond->FieldNameWithCode(out);
}

bool KvGameFilter::ConditionOperatorName(int index, String8& out) const {
    const KvGameFilterCond* cond = m_root != nullptr ? m_root->ConditionAt(index) : nullptr;
    out.Clear();
    if (cond == nullptr) return false;
    cond->OperatorName(out);
    return true;
}

bool KvGameFilter::ConditionValue(int index, String8& out) const {
    const KvGameFilterCond* cond = m_root != nullptr ? m_root->ConditionAt(index) : nullptr;
    out.Clear();
    if (cond == nullptr) return false;
    out = cond->Value();
    return true;
}

void KvGameFilter::ConnectorNameAt(int index, String8& out) const {
    ConnectorName(m_root != nullptr ? m_root->ConnectorAt(index) : kFilterNoConnector, out);
}
