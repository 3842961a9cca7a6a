#include "app/kovaldi_app_commands.h"

#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/stand_in_commands.h"
#include "core/base/list.h"
#include "core/collection/file_group.h"
#include "core/command/command_factory.h"
#include "core/command/game_list_commands.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "kit/file_panels.h"
#include "kit/string_bridge.h"

namespace {

// The library, problems and joseki windows go through the window command of their id.
void PerformWindowCommand(int id) {
    InstallStandInCommandBuilders();
    UserInterface* ui = UserInterface::Default();
    if (ui == nullptr) return;
    std::unique_ptr<Command> command = CreateCommand(id, nullptr, false);
    if (command == nullptr) {
        ui->PerformCommandId(id, nullptr, false);
        return;
    }
    command->AddFlags(kWorksWithoutGame);
    ui->Perform(command.get());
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
    if (tab != nullptr) {
        List added;
        tab->Files().AddPaths(path, false, String8(), nullptr, added);
    }
    controller->addDocument(document);
    // Closing asks to save the new collection.
    document->setDirty(true);
    document->makeWindowControllers();
    if (tab != nullptr && tab->Games().VisibleCount() > 0) {
        GoToGameCmd show(tab, kWorksWithoutGame, nullptr, 0, GetIntOption(kOptShowEndOfGame) != 0, false, true);
        if (UserInterface* ui = UserInterface::Default()) ui->Perform(&show);
    }
    document->showWindows();
    return document;
}

void KovaldiAppCommands::openProLibrary() { PerformWindowCommand(4531); }

void KovaldiAppCommands::openProblems() { PerformWindowCommand(4530); }

void KovaldiAppCommands::openJosekiDictionary() {
    // The joseki dictionary has no window command of its own: its tab type is 7.
    if (UserInterface* ui = UserInterface::Default()) ui->OpenTabOfType(kTabAnnotated, nullptr);
}

void KovaldiAppCommands::newGameInNewWindow(QAction*) {
    // The new-game settings come with the document views; until then a new game takes
    // the settings the options hold, as if they had been accepted.
    if (KovaldiDocumentController* controller = KovaldiDocumentController::sharedDocumentController()) {
        controller->newDocument();
    }
}
