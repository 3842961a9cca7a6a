/*
 * Opens new documents for the application's menu commands by three routes. The library, problems
 * and joseki commands run a window command through the default user interface. A folder becomes an
 * untitled document that is filled, registered, given its window and shown, in that order. A new
 * game first asks for its settings in a modal sheet and then has the document controller make the
 * document.
 */
#include "app/kovaldi_app_commands.h"

#include <QApplication>

#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/mg_new_game_sheet.h"
#include "core/base/list.h"
#include "core/collection/file_group.h"
#include "core/command/game_list_commands.h"
#include "core/command/games_tab.h"
#include "core/command/platform_commands.h"
#include "core/command/user_interface.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "kit/file_panels.h"
#include "kit/string_bridge.h"

namespace {

// The library, problems and joseki windows open through the window command.
void PerformWindowCommand(int tabType) {
    // Without a user interface there is nothing to run the command, so the request is dropped
    // quietly.
    UserInterface* ui = UserInterface::Default();
    if (ui == nullptr) return;
    NewMainWindowCmd command(nullptr, kWorksWithoutGame, tabType);
    ui->Perform(&command);
}

}  // namespace

void KovaldiAppCommands::openFolder() {
    OpenFolderPanelEnded(CurrentFilePanels().ChooseFolder(nullptr, QString()));
}

KovaldiDocument* KovaldiAppCommands::OpenFolderPanelEnded(const QString& folder) {
    if (folder.isEmpty()) return nullptr;
    KovaldiDocumentController* controller = KovaldiDocumentController::sharedDocumentController();
    if (controller == nullptr) return nullptr;
    KovaldiDocument* document = controller->makeUntitledDocumentOfType(QString::fromUtf8(kTypeKovaldiFormat), nullptr);
    if (document == nullptr) return nullptr;
    String8 path;
    String8FromQString(folder, path);
    GamesTab* tab = document->tab();
    // The files go in before the window is made: a document whose list is still empty at that
    // point would start a new game instead.
    if (tab != nullptr) {
        List added;
        tab->Files().AddPaths(path, false, String8(), nullptr, added);
    }
    controller->addDocument(document);
    // Closing asks to save the new collection.
    document->setDirty(true);
    document->makeWindowControllers();
    // A folder that yields no visible game still opens its window, only without a game to go to.
    if (tab != nullptr && tab->Games().VisibleCount() > 0) {
        GoToGameCmd show(tab, kWorksWithoutGame, nullptr, 0, GetIntOption(kOptShowEndOfGame) != 0, false, true);
        if (UserInterface* ui = UserInterface::Default()) ui->Perform(&show);
    }
    document->showWindows();
    return document;
}

void KovaldiAppCommands::openProLibrary() { PerformWindowCommand(kTabLibrary); }

void KovaldiAppCommands::openProblems() { PerformWindowCommand(kTabProblems); }

void KovaldiAppCommands::openJosekiDictionary() { PerformWindowCommand(kTabAnnotated); }

void KovaldiAppCommands::newGameInNewWindow(QAction*) {
    // Over the window the command came from, when there is one.
    MgNewGameSheet sheet(QRect(0, 0, 400, 300), QApplication::activeWindow());
    sheet.setWindowModality(Qt::ApplicationModal);
    // Every other result, such as a cancelled sheet, leaves without creating a document.
    if (sheet.exec() != MgNewGameSheet::kContinue) return;
    // The new document's list is empty: making its window starts a game from the
    // settings the sheet stored.
    if (KovaldiDocumentController* controller = KovaldiDocumentController::sharedDocumentController()) {
        controller->newDocument();
    }
}
