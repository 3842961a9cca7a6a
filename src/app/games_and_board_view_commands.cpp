// The main view's file and clipboard commands: saving the selected games into a new file
// and copying the shown part of the board as an SVG diagram.

#include <memory>

#include "app/games_and_board_view.h"
#include "app/kovaldi_document.h"
#include "core/base/hooks.h"
#include "core/collection/game_group.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/view/board_view_data.h"
#include "core/view/svg_writer.h"
#include "kit/file_panels.h"
#include "kit/string_bridge.h"

namespace {

const QString kSelectedGamesFilter = QStringLiteral("Go games (*.sgf *.SGF);;All files (*)");
constexpr int kSgfFileKind = 4;

}  // namespace

String8 SuggestedFileNameForGame(const Node* root, int tabType) {
    String8 name;
    if (root != nullptr) root->GetText(kIdGN, name);
    // Made safe only when there is a name: the safe form of an empty one is "_".
    if (!name.IsBlank()) {
        name.MakeFileNameSafe();
        // A leading dot would hide the file.
        int dots = 0;
        while (dots < name.Length() && name[dots] == '.') ++dots;
        if (dots > 0) name.DeleteLeft(dots);
    }
    if (name.IsBlank()) name.AssignText(tabType == kTabLibrary ? "game" : "problem");
    name.ReplaceExtension(String8("sgf"));
    return name;
}

String8 GamesAndBoardView::suggestedFileNameForSelectedGames() const {
    GamesTab* tab = m_document ? m_document->tab() : nullptr;
    if (tab == nullptr) return SuggestedFileNameForGame(nullptr, kTabGames);
    const Node* current = tab->Record().CurrentNode();
    return SuggestedFileNameForGame(current != nullptr ? current->Root() : nullptr, tab->TabType());
}

void GamesAndBoardView::saveSelectedGamesAs() {
    GamesTab* tab = m_document ? m_document->tab() : nullptr;
    if (tab == nullptr) return;
    const QString suggested = QStringFromString8(suggestedFileNameForSelectedGames());
    const QString chosen = CurrentFilePanels().ChooseSavePath(window(), QString(), suggested, kSelectedGamesFilter);
    if (chosen.isEmpty()) return;
    String8 path;
    String8FromQString(chosen, path);
    tab->Group().SaveSelectedAs(path, kSgfFileKind, nullptr);
}

std::unique_ptr<BoardViewData> GamesAndBoardView::getCopyOfBoard() const {
    auto data = std::make_unique<BoardViewData>();
    GamesTab* tab = m_document ? m_document->tab() : nullptr;
    if (tab != nullptr) CopyBoardForDiagram(tab->Record().View(), *data);
    return data;
}

void GamesAndBoardView::copyAsSVG() {
    const std::unique_ptr<BoardViewData> data = getCopyOfBoard();
    const String8 svg = SVG(*data).getSVG();
    // As text and as an SVG image, so that editors and drawing programs both take it.
    if (gUIHooks != nullptr) gUIHooks->SetClipboardSVG(svg);
}
