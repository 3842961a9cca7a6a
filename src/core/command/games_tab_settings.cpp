// The games tab's "tab" element in the settings: its attributes, one "pane" element per
// pane worth keeping (the games pane with the filters), then the tab's files.
#include <cstring>

#include "core/base/xml_file_writer.h"
#include "core/base/xml_reader.h"
#include "core/command/games_tab.h"
#include "core/settings/options.h"
#include "core/settings/option_ids.h"

namespace {

// Entry n names pane bit n below 34; entry 34 + t names tab type t.
constexpr const char* kNames[45] = {
    "", "", "", "files", "games", "players", "score", "tree", "search", "", "", "time", "navigate", "tools",
    "", "comment", "find", "view", "mark", "annotate", "diagram", "library", "rotate", "", "", "", "", "",
    "tactics", "", "input", "chat", "", "",
    "games", "problems", "library", "matching", "server", "tourney", "tutorial", "annotated", "help",
    "lumerix", "myprobs"};

// The panes whose layout the settings keep.
constexpr uint64_t kSavedPanes = 0x107fa9f8ULL;

// The 1 is widened before shifting, because pane bits go past 31 and would not fit an int.
constexpr uint64_t Bit(int n) { return uint64_t(1) << n; }

// The panes written even when hidden, and the ones with a saved height.
bool AlwaysWritten(int pane) { return pane == 3 || pane == 4 || pane == 5 || pane == 7 || pane == 15; }
// The panes always written, except the games pane (4), which has no saved height.
bool HasHeight(int pane) { return pane == 3 || pane == 5 || pane == 7 || pane == 15; }

void WriteInt(XMLFileWriter& writer, const char* name, int value) { writer.WriteAttributeInt(String8(name), value); }
void WriteBool(XMLFileWriter& writer, const char* name, bool value) {
    writer.WriteAttributeBool(String8(name), value);
}

}  // namespace

// An entry outside the table gives an empty name, so callers need no range check of their own.
const char* PaneOrTabName(int entry) { return entry >= 0 && entry < 45 ? kNames[entry] : ""; }

// Types 0 to 10 map to entries 34 to 44, the end of the table; type 0 is "games".
const char* TabTypeName(int tabType) { return tabType >= 0 && tabType <= 10 ? kNames[34 + tabType] : ""; }

// Values equal to the defaults of ReadSettings are partly left out, so the two methods must agree
// on them: no "markup" reads as 0, no "match" as 2, no "num_games" as -1.
void GamesTab::WriteSettings(XMLFileWriter& writer) {
    // The element object lives until the method returns, so the panes, extra settings and files
    // written below all end up inside the "tab" element.
    XMLElement tab("tab", writer);
    writer.WriteAttributeIfNotEmpty(String8("type"), String8(TabTypeName(m_tabType)));
    uint8_t rgb[3] = {uint8_t(RedOf(m_color)), uint8_t(GreenOf(m_color)), uint8_t(BlueOf(m_color))};
    writer.WriteAttributeColor(String8("color"), rgb);
    int dup = m_gameGroup->duplicateMode;
    // Mode 0 writes nothing; ReadSettings turns "discard" back into 1 and "mark" into 2.
    if (dup != 0) writer.WriteAttribute(String8("dup"), String8(dup == 1 ? "discard" : "mark"));
    WriteBool(writer, "save", m_gameGroup->saveFlag);
    WriteBool(writer, "delete", m_gameGroup->deleteFlag);
    int games = NumberOfGames();
    if (games != -1) WriteInt(writer, "num_games", games);
    // The position is expressed through the file group, so it is written only when the tab's files
    // are saved too.
    if (m_gameGroup->rememberedNode != nullptr && !m_gameGroup->games.IsMatchingList() && SavesFileList(false)) {
        String8 position;
        m_fileGroup->PositionReference(m_gameGroup->rememberedNode, position);
        writer.WriteAttribute(String8("pos"), position);
    }
    WriteInt(writer, "games_width", m_gamesWidth);
    WriteInt(writer, "book_width", m_bookWidth);
    WriteBool(writer, "portrait", m_portrait);
    WriteBool(writer, "center_nav", m_centerNav);
    WriteBool(writer, "tree_compress", m_treeCompress);
    WriteInt(writer, "tree_size", m_treeSize);
    WriteBool(writer, "show_players", m_showPlayers);
    if (m_markupStyle != 0) WriteInt(writer, "markup", m_markupStyle);
    if (m_match != 2) WriteInt(writer, "match", m_match);
    uint64_t allowed = AllowedPaneMask();
    for (int pane = 0; pane < kPaneCount; ++pane) {
        // A pane must be allowed for this tab and be one whose layout is kept. After that it is
        // enough to be shown or to be in the always written group, which preserves the widths and
        // sorting of hidden lists.
        if ((allowed & kSavedPanes & Bit(pane)) == 0) continue;
        if ((m_paneFlags & Bit(pane)) != 0 || AlwaysWritten(pane)) WritePane(writer, pane);
    }
    WriteExtraSettings(writer);
    if (SavesFileList(false)) m_fileGroup->WriteSettings(writer);
}

void GamesTab::WritePane(XMLFileWriter& writer, int pane) {
    XMLElement element("pane", writer);
    writer.WriteAttribute(String8("type"), String8(kNames[pane]));
    // Only departures from the usual are written: ReadPane takes a missing "visible" as shown and
    // a missing "collapsed" as open.
    if ((m_paneFlags & Bit(pane)) == 0) writer.WriteAttribute(String8("visible"), String8("0"));
    if ((m_collapsedPanes & Bit(pane)) != 0) writer.WriteAttribute(String8("collapsed"), String8("1"));
    if (HasHeight(pane)) WriteInt(writer, "height", m_paneSizes[pane]);
    const String8* columns = nullptr;
    const String8* sort = nullptr;
    if (pane == kPaneGames) {
        columns = &m_gamesColumns;
        sort = &m_gamesSort;
    } else if (pane == kPanePlayers) {
        columns = &m_playersColumns;
        sort = &m_playersSort;
    } else if (pane == kPaneFiles) {
        columns = &m_filesColumns;
        sort = &m_filesSort;
    }
    if (columns != nullptr) {
        writer.WriteAttribute(String8("columns"), *columns);
        writer.WriteAttribute(String8("sort"), *sort);
    }
    if (pane != kPaneGames) return;
    // The flag tells the two sorts of filter apart: ReadPane puts those written with true among
    // the named filters and takes the one with false as the active filter.
    m_activeFilter->WriteXML(writer, false);
    for (KvGameFilter* filter : m_namedFilters) filter->WriteXML(writer, true);
}

// The attributes are read before the children, as the reader moves on with each child. Default
// files and filters are added last, after everything saved has been read.
void GamesTab::ReadSettings(XMLReader& reader) {
    m_color = reader.GetAttributeColor("color", DefaultTabColor(m_tabType));
    const String8& dup = reader.GetAttribute("dup");
    int mode = dup.EqualsText("discard") ? 1 : dup.EqualsText("mark") ? 2 : 0;
    m_gameGroup->SetDuplicateMode(mode, nullptr);
    // Without the attributes, saving and deleting are on for every tab type except the server's.
    m_gameGroup->saveFlag = reader.GetAttributeBool("save", m_tabType != kTabServer);
    m_gameGroup->deleteFlag = reader.GetAttributeBool("delete", m_tabType != kTabServer);
    m_numberOfGames = reader.GetAttributeInt("num_games", -1);
    // Kept as text for now, since the files it refers to are read only with the child elements
    // below.
    m_positionText = reader.GetAttribute("pos");
    m_gamesWidth = reader.GetAttributeInt("games_width", GetIntOption(kOptMacGamesListWidth));
    m_bookWidth = reader.GetAttributeInt("book_width", 0);
    m_portrait = reader.GetAttributeBool("portrait", false);
    m_centerNav = reader.GetAttributeBool("center_nav", false);
    m_treeCompress = reader.GetAttributeBool("tree_compress", GetIntOption(kOptTreeCompress) != 0);
    m_treeSize = reader.GetAttributeInt("tree_size", GetIntOption(kOptTreeIconSize));
    m_showPlayers = reader.GetAttributeBool("show_players", true);
    // Keeps the low three bits, so the value is 0 to 7 whatever the settings hold; 9 would become
    // 1.
    int markup = reader.GetAttributeInt("markup", 0) & 7;
    if (IsSolving()) {
        // Solve mode shows its own markup and gives the saved one back on leaving.
        m_savedMarkup = markup;
    } else {
        SetMarkupMode(markup);
    }
    // Every region a library command sets (0 to 11) comes back as it was saved.
    int match = reader.GetAttributeInt("match", 2);
    m_match = match >= 0 && match <= kLastJosekiRegion ? match : 2;
    // Starts from the default panes; the "pane" elements read next add their bits to these.
    m_paneFlags = DefaultPaneMask();
    if (!reader.IsEmptyElement()) {
        while (reader.NextChild("tab")) ReadPanes(reader);
    }
    // Applied after reading, so that a saved pane this tab does not allow is not shown.
    m_paneFlags &= AllowedPaneMask();
    OpenDefaultFiles();
    AddDefaultFilters();
}

// Handles one child of the "tab" element. True means it was a "file" element, even if the tab
// keeps no file list or has fixed files and the element was passed over.
bool GamesTab::ReadPanes(XMLReader& reader) {
    if (reader.IsElement("file")) {
        if (SavesFileList(false) && !HasFixedFiles()) m_fileGroup->ReadSettings(reader);
        return true;
    }
    if (reader.IsElement("pane")) ReadPane(reader);
    return false;
}

void GamesTab::ReadPane(XMLReader& reader) {
    String8 type = reader.GetAttribute("type");
    int pane = -1;
    for (int entry = 0; entry < kPaneCount; ++entry) {
        // The first match wins: "games" is found as pane 4 before the tab type of the same name
        // further on in the table is reached.
        if (type.EqualsText(kNames[entry])) {
            pane = entry;
            break;
        }
    }
    bool empty = reader.IsEmptyElement();
    if (pane < 0) {
        // The children of an unknown pane are still read to the end, so that the reader stands
        // right for the next child of the tab.
        if (!empty) {
            while (reader.NextChild("pane")) {
            }
        }
        return;
    }
    if (reader.GetAttributeBool("visible", true)) m_paneFlags |= Bit(pane);
    if (reader.GetAttributeBool("collapsed", false)) m_collapsedPanes |= Bit(pane);
    m_paneSizes[pane] = reader.GetAttributeInt("height", 0);
    String8* columns = nullptr;
    String8* sort = nullptr;
    if (pane == kPaneGames) {
        columns = &m_gamesColumns;
        sort = &m_gamesSort;
    } else if (pane == kPanePlayers) {
        columns = &m_playersColumns;
        sort = &m_playersSort;
    } else if (pane == kPaneFiles) {
        columns = &m_filesColumns;
        sort = &m_filesSort;
    }
    if (columns != nullptr) {
        // A list without columns shows nothing: missing texts keep the tab's own.
        const String8& columnText = reader.GetAttribute("columns");
        if (!columnText.IsEmpty()) *columns = columnText;
        const String8& sortText = reader.GetAttribute("sort");
        if (!sortText.IsEmpty()) *sort = sortText;
    }
    if (empty) return;
    while (reader.NextChild("pane")) {
        if (pane != kPaneGames || !reader.IsElement("filter")) continue;
        // Each filter is read into a local one first, because only reading it shows where it
        // belongs. Named filters are copied to the heap, as their list holds pointers; an active
        // one is assigned, so the last one read stays.
        KvGameFilter filter(&m_gameGroup->games);
        bool inMenu = false;
        filter.ReadXML(reader, inMenu);
        if (inMenu) {
            m_namedFilters.Append(new KvGameFilter(filter));
        } else {
            m_activeFilter->Assign(filter);
        }
    }
}
