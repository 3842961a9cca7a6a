#include "app/app_run.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "app/kovaldi_app_delegate.h"
#include "app/single_instance.h"
#include "app/startup_report.h"
#include "app/vevad_user_interface.h"
#include "core/gtp/gtp_transport.h"
#include "kit/modal_loop.h"
#include "kit/ui_hooks_qt.h"
#include "platform/core_context.h"
#include "platform/gtp_child_process.h"

bool ParseCommandLine(int argc, char** argv, LaunchOptions& options, std::string& error) {
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument == "--startup-report") {
            options.startupReport = true;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            error = "unknown option " + argument;
            return false;
        } else {
            options.items.push_back(argument);
        }
    }
    return true;
}

void InstallDesktopMakers() {
    SetUIHooksMaker([]() -> UIHooks* { return new UIHooksQt(); });
    SetUserInterfaceMaker([](KvGlobalData* data) -> UserInterface* { return new VevAdUserInterface(data); });
    setDefaultGtpLauncher(launchGtpChildProcess);
}

int RunApplication(const LaunchOptions& options, InstanceServer* server) {
    if (options.startupReport) RequestStartupReport();
    int code = 0;
    {
        KovaldiAppDelegate delegate;
        if (!delegate.coreStarted()) {
            // Never run without a core: no window could work.
            std::fprintf(stderr, "kovaldi: the program could not start its core.\n");
            QMessageBox box(QMessageBox::Critical, QStringLiteral("Kovaldi"),
                            QStringLiteral("Kovaldi could not start. Its resources may be missing or damaged."),
                            QMessageBox::Ok);
            ModalLoopScope modal;
            box.exec();
            return 1;
        }
        delegate.applicationWillFinishLaunching();
        delegate.openItems(options.items);
        delegate.applicationDidFinishLaunching();
        if (server != nullptr) {
            // Later starts' items open as the server takes them, one start per turn of the
            // loop; those handed over while the start-up files loaded open now.
            server->SetReceiver([&delegate](const std::vector<std::string>& items) { delegate.openItems(items); });
        }
        code = QApplication::exec();
        // Starts not taken from yet look again, and find the next instance or become it.
        if (server != nullptr) server->Close();
        delegate.applicationWillTerminate();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The last window's closing posted a quit of its own, which the explicit one beat: left
    // in the queue, it would end the first modal loop of a later run in this process.
    QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
    if (getenv("KV_DEBUG_COUNT")) fprintf(stderr, "core users left: %d\n", CoreUserCount());
    return code;
}
