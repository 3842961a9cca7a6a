#pragma once
// The application's run on an existing application object: the core, the menus, the
// documents of the files and links given, the event loop and the end. Split from main()
// so that the whole start can be driven in tests.

#include <string>
#include <vector>

class InstanceServer;

struct LaunchOptions {
    std::vector<std::string> items;  // files, file: URLs and links
    bool startupReport = false;
};

// Reads the command line: items and options; false with a message for an unknown option.
bool ParseCommandLine(int argc, char** argv, LaunchOptions& options, std::string& error);

// Installs the makers of the desktop's user-interface hooks and user interface and the
// launcher of GTP engines; before the core starts.
void InstallDesktopMakers();

// The exit code. A core that fails to start is reported and ends the run with 1 before
// any window opens. The server, when given, hands later starts' items to the run.
int RunApplication(const LaunchOptions& options, InstanceServer* server);
