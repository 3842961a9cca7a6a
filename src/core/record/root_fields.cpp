#include "core/record/root_fields.h"

#include <cmath>
#include <initializer_list>

#include "core/record/record_text.h"
#include "core/tree/game_info_node.h"
#include "core/tree/int_property.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_values.h"

namespace {

bool IsIntField(int id) {
    switch (id) {
        case kIdFF: case kIdSZ: case kIdGM: case kIdFI: case kIdHA: case kIdFO: case kIdKM: case kIdNM:
            return true;
        default:
            return false;
    }
}

}  // namespace

void SetRootFieldFromText(GameInfoNode* root, const String8& text, int id) {
    if (id == kIdGN) {
        root->GameName() = text;
    } else if (id == kIdKM) {
        // To the nearest sixteenth, so that a komi written with two decimals reads back
        // as the same value.
        double komi = text.IsEmpty() ? 0.0 : text.ToReal();
        root->SetIntField(id, ScaledToInt(std::round(komi * 16), 1));
    } else if (id == kIdNM) {
        root->SetIntField(id, text.IsEmpty() ? 0xFFF : (text.ToInt() & 0xFFF));
    } else if (IsIntField(id)) {
        root->SetIntField(id, text.IsEmpty() ? 0 : text.ToInt());
    } else if (GameInfoNode::IsHeaderIdOfRoot(id) && id < 260) {
        root->SetField(id, text);
    }
}

bool GetRootFieldText(const GameInfoNode* root, int id, String8& out) {
    out.Clear();
    if (id == kIdGN) {
        out = root->GameName();
        return true;
    }
    if (IsIntField(id) || !GameInfoNode::IsHeaderIdOfRoot(id) || id >= 260) return false;
    out = root->PooledText(id);
    return true;
}

bool AppendRootFieldValue(const GameInfoNode* root, int id, String8& out) {
    switch (id) {
        case kIdFF: case kIdSZ: case kIdGM: case kIdFI: case kIdNM:
            out.AppendInt(root->GetIntField(id));
            return true;
        case kIdHA: case kIdFO: {
            int value = root->GetIntField(id);
            if (value == 0) return false;
            out.AppendInt(value);
            return true;
        }
        case kIdKM: {
            int value = root->GetIntField(id);
            if (value == 0) return false;
            WriteSixteenths(value, out);
            return true;
        }
        default: {
            String8 text;
            if (!GetRootFieldText(root, id, text)) return false;
            AppendEscapedValue(out, text, false);
            return true;
        }
    }
}

bool TreeHasNonAsciiText(const Node* top) {
    // Pre-order without recursion: down the first sons, then the next brother of the
    // nearest node on the way back up that has one.
    const Node* node = top;
    while (node != nullptr) {
        if (node->IsRoot()) {
            const GameInfoNode* root = node->AsRoot();
            String8 text;
            for (int id : {kIdGN, kIdDT, kIdCP, kIdT, kIdEV, kIdRO, kIdPC, kIdPB, kIdPW, kIdRE, kIdRU, kIdBR,
                           kIdWR, kIdCA, kIdUS, kIdAP}) {
                if (GetRootFieldText(root, id, text) && text.HasNonAscii()) return true;
            }
        }
        if (node->HasProperties()) {
            for (Property* p : node->Record()->m_properties) {
                if (p->HasNonAsciiText()) return true;
                // Unknown properties keep texts too, which their class does not report.
                if (p->Id() == kIdUnknown) {
                    String8 value;
                    if (p->WriteValue(value, 4, 19, kEncodingUTF8) && value.HasNonAscii()) return true;
                }
            }
        }
        node = NextInPreorder(node, top);
    }
    return false;
}
