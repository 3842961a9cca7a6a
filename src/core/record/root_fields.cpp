#include "core/record/root_fields.h"

#include "core/record/record_text.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_values.h"

namespace {

constexpr int kRootTextFields[] = {kIdGN, kIdDT, kIdCP, kIdT,  kIdEV, kIdRO, kIdPC, kIdPB,
                                   kIdPW, kIdRE, kIdRU, kIdBR, kIdWR, kIdCA, kIdUS, kIdAP};

bool IsRootTextField(int id) {
    for (int field : kRootTextFields)
        if (field == id) return true;
    return false;
}

}  // namespace

void SetRootFieldFromText(GameInfoNode* root, const String8& text, int id) {
    root->SetFieldFromText(text, id, kEncodingUTF8);
}

bool GetRootFieldText(const GameInfoNode* root, int id, String8& out) {
    if (!IsRootTextField(id)) {
        out.Clear();
        return false;
    }
    out = root->PooledText(id);
    return true;
}

bool AppendRootFieldValue(const GameInfoNode* root, int id, String8& out) {
    String8 value;
    if (!root->WritePropValue(id, value)) return false;
    out.Append(value);
    return true;
}

bool TreeHasNonAsciiText(const Node* top) {
    for (const Node* node = top; node != nullptr; node = NextInPreorder(node, top)) {
        if (node->IsRoot()) {
            for (int id : kRootTextFields)
                if (node->AsRoot()->PooledText(id).HasNonAscii()) return true;
        }
        if (!node->HasProperties()) continue;
        for (Property* p : node->Record()->m_properties) {
            if (p->HasNonAsciiText()) return true;
            // Unknown properties keep texts too, which their class does not report.
            if (p->Id() == kIdUnknown) {
                String8 value;
                if (p->WriteValue(value, 4, 19, kEncodingUTF8) && value.HasNonAscii()) return true;
            }
        }
    }
    return false;
}
