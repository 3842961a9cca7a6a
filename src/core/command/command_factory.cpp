/*
 * Builds a command from its numeric id. CreateCommand finds the id's table row, fetches the
 * builder for the row's class and hands it a CommandBuild, which turns the row's arguments into
 * numbers, texts or nodes. The builders sit in one array indexed by class and are installed when
 * one is first asked for. The context point is shared by all commands and read during building, so
 * it must be set before CreateCommand is called.
 */
#include "core/command/command_factory.h"

#include "core/command/command.h"
#include "core/command/command_families.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"

namespace {

// A null entry is a class without a builder; CreateCommand then answers null.
CommandBuilder gBuilders[kCommandClassCount] = {};
bool gBuildersInstalled = false;

// Marker 0 means that no context point is set.
int gContextMarker = 0;
int gContextPoint = -1;
int gContextExtra = -1;

bool RowTakesContextPoint(const CommandIdRow& row) {
    for (int i = 0; i < row.argCount; ++i) {
        if (row.args[i].kind == CommandArgKind::kContextPoint) return true;
    }
    return false;
}

}  // namespace

// The index must lie within the row's arguments; it is not tested. Values are read at the moment
// of the call, so a command that stores one holds a snapshot of the option, colour or mode. The
// meaning of arg.value changes with the kind: the number itself for kInt, an option id for
// kIntOption.
int CommandBuild::Int(int index) const {
    const CommandArg& arg = m_row.args[index];
    switch (arg.kind) {
        case CommandArgKind::kInt: return arg.value;
        case CommandArgKind::kContextPoint: return ContextPoint();
        case CommandArgKind::kIntOption: return GetIntOption(arg.value);
        case CommandArgKind::kOptionOn: return GetIntOption(arg.value) != 0 ? 1 : 0;
        case CommandArgKind::kText: return arg.value;
        case CommandArgKind::kColorToPlay: return m_tab != nullptr ? m_tab->Record().ToPlay() : 1;
        // Exclusive or with 3 swaps the colours: 1 ^ 3 is 2 and 2 ^ 3 is 1.
        case CommandArgKind::kOpponentToPlay: return m_tab != nullptr ? m_tab->Record().ToPlay() ^ 3 : 1;
        case CommandArgKind::kAlternateMarkup:
            return m_tab != nullptr && m_tab->Record().UsesAlternateMarkup() ? arg.value : arg.other;
        case CommandArgKind::kAreaMode: return m_tab != nullptr ? m_tab->AreaMode() : 12;
        case CommandArgKind::kMarkerMode: return m_tab != nullptr ? m_tab->MarkerMode() : 5;
        case CommandArgKind::kAlternateTwo: return m_alternate ? 2 : 0;
        case CommandArgKind::kTabTypeIs5: return m_tab != nullptr && m_tab->TabType() == kTabTourney ? 1 : 0;
        case CommandArgKind::kEmptyText:
        case CommandArgKind::kCurrentNode:
        case CommandArgKind::kNotChecked:
        case CommandArgKind::kWebAddress:
        case CommandArgKind::kNewGameSettings: return 0;
    }
    return 0;
}

// A kText value is a text id looked up in the language texts, while a web address depends on the
// row's id and not on the argument. Other kinds give an empty text.
String8 CommandBuild::Text(int index) const {
    const CommandArg& arg = m_row.args[index];
    if (arg.kind == CommandArgKind::kText) return GetLangText(arg.value);
    String8 text;
    if (arg.kind == CommandArgKind::kWebAddress) WebAddressForCommandId(m_row.id, text);
    return text;
}

Node* CommandBuild::NodeValue(int index) const {
    if (m_row.args[index].kind != CommandArgKind::kCurrentNode || m_tab == nullptr) return nullptr;
    return m_tab->Record().CurrentNode();
}

// Returns the builder it replaces, so a caller can put it back; null means either no earlier
// builder or a class out of range. This does not install the families, so a builder set before
// they register can be overwritten by them.
CommandBuilder SetCommandBuilder(CommandClass cls, CommandBuilder builder) {
    int index = int(cls);
    if (index < 0 || index >= kCommandClassCount) return nullptr;
    CommandBuilder previous = gBuilders[index];
    gBuilders[index] = builder;
    return previous;
}

CommandBuilder GetCommandBuilder(CommandClass cls) {
    InstallCommandBuilders();
    int index = int(cls);
    return index >= 0 && index < kCommandClassCount ? gBuilders[index] : nullptr;
}

void InstallCommandBuilders() {
    if (gBuildersInstalled) return;
    // Set before registering, so that a call arriving during registration returns at once instead
    // of starting over.
    gBuildersInstalled = true;
    RegisterCommandFamilies();
}

// An unknown id and a class without a builder both give null. The caller owns the result, so a
// builder must return a newly allocated object.
std::unique_ptr<Command> CreateCommand(int id, GamesTab* tab, bool alternate) {
    const CommandIdRow* row = FindCommandIdRow(id);
    if (row == nullptr) return nullptr;
    CommandBuilder builder = GetCommandBuilder(row->cls);
    if (builder == nullptr) return nullptr;
    uint32_t flags = row->flags;
    // Acting at point -1 would write off the board.
    if (RowTakesContextPoint(*row) && !HasContextPoint()) flags |= kLacksContextPoint;
    // The build object lives only until this function returns, so a builder must copy what it
    // needs out of it.
    CommandBuild build(*row, tab, alternate, flags);
    return std::unique_ptr<Command>(builder(build));
}

void SetContextPoint(int marker, int point, int extra) {
    // Marker 0 is ignored and leaves the earlier point in force; only ClearContextPoint removes
    // it.
    if (marker == 0) return;
    gContextMarker = marker;
    gContextPoint = point;
    gContextExtra = extra;
}

void ClearContextPoint() {
    gContextMarker = 0;
    gContextPoint = -1;
    gContextExtra = -1;
}

// The marker decides, not the point, so a context set with point -1 still counts as set.
bool HasContextPoint() { return gContextMarker != 0; }

int ContextPoint() { return gContextPoint; }

int ContextPointMarker() { return gContextMarker; }

int ContextPointExtra() { return gContextExtra; }

// An id without an address clears the text, so nothing the caller had in it remains.
void WebAddressForCommandId(int id, String8& address) {
    switch (id) {
        case 4204: address.AssignText("https://kovaldi.example/"); break;
        case 4325: address.AssignText("https://kovaldi.example/links"); break;
        case 4601: address.AssignText("https://senseis.xmp.net/"); break;
        case 4606: address.AssignText("https://www.lifein19x19.com/"); break;
        case 4821: address.AssignText("https://kovaldi.example/support"); break;
        default: address.Clear(); break;
    }
}
