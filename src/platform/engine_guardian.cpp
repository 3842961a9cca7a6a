/*
 * Spawns the guardian program between this process and an engine, and waits until it is known
 * whether the engine started. Two pipes tie them together. The report pipe brings back an errno on
 * failure or plain end of file on success, and it is closed before returning. The life pipe's
 * write end goes to the caller on success, and closing it later tells the guardian to end.
 */
#include "platform/engine_guardian.h"

#include <cerrno>
#include <csignal>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/engine_guardian_build_program.h"
#include "platform/engine_mark.h"
#include "platform/xdg_folders.h"

extern char** environ;

namespace {

using namespace engine_guardian;

// A descriptor copied above the ones the guardian's are moved to, close-on-exec.
int Above(int fd) { return fcntl(fd, F_DUPFD_CLOEXEC, 10); }

}  // namespace

const std::string& EngineGuardianProgram() {
    static const std::string program = [] {
        const std::string folder = ExecutableFolder();
        const std::string installed = folder + "/../libexec/kovaldi/kovaldi-engine-guardian";
        // From a folder /usr/bin this tries /usr/bin/../libexec/kovaldi/kovaldi-engine-guardian;
        // an empty folder goes straight to the build's program.
        if (!folder.empty() && access(installed.c_str(), X_OK) == 0) return installed;
        return std::string(EngineGuardianBuildProgram());
    }();
    return program;
}

pid_t StartEngineGuardian(const EngineStreams& streams, char* const* argv, const std::string& mark, int& life) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return -1;
    int lifePipe[2];
    // Close-on-exec from the start: a write end inherited by some other child would keep the pipe
    // open after the application's end.
    if (pipe2(lifePipe, O_CLOEXEC) != 0) {
        close(report[0]);
        close(report[1]);
        return -1;
    }
    const std::string& program = EngineGuardianProgram();
    // The guardian's arguments: its own name, then the engine's vector.
    std::vector<char*> guardianArgv{const_cast<char*>(program.c_str())};
    for (char* const* arg = argv; *arg != nullptr; ++arg) guardianArgv.push_back(*arg);
    guardianArgv.push_back(nullptr);
    // The application's environment with the mark in place of any it inherited.
    const std::string variable = std::string(kEngineMarkVariable) + "=";
    std::vector<char*> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // The name is compared with its "=", so a variable whose longer name merely begins the
        // same way is kept. The vector borrows the strings, which must stay unchanged until the
        // spawn.
        if (std::string_view(*entry).substr(0, variable.size()) != variable) environment.push_back(*entry);
    }
    environment.push_back(const_cast<char*>(mark.c_str()));
    environment.push_back(nullptr);

    const int targets[5] = {kLifeFd, kReportFd, kEngineInputFd, kEngineOutputFd, kEngineErrorFd};
    const int sources[5] = {lifePipe[0], report[1], streams.input, streams.output, streams.error};
    int high[5];
    for (int i = 0; i < 5; ++i) high[i] = Above(sources[i]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int i = 0; i < 5; ++i) posix_spawn_file_actions_adddup2(&actions, high[i], targets[i]);
    // Closes 8 and up in the child, the high copies among them, once the dup2 steps have used
    // them.
    posix_spawn_file_actions_addclosefrom_np(&actions, kEngineErrorFd + 1);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    // Ignored signals and the signal mask survive exec, so SIGPIPE, which the application ignores,
    // is put back to its default here.
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, &attributes, guardianArgv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    for (int fd : high) {
        if (fd >= 0) close(fd);
    }
    // While this copy stayed open, the read below would never see end of file.
    close(report[1]);
    close(lifePipe[0]);
    if (spawned != 0) {
        close(report[0]);
        close(lifePipe[1]);
        return -1;
    }
    int error = 0;
    ssize_t n;
    do {
        n = read(report[0], &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    close(report[0]);
    // Nothing was written and every write end is closed, the engine's by its exec; bytes read
    // would be an errno.
    if (n == 0) {
        life = lifePipe[1];
        return pid;
    }
    // The guardian or the engine could not start: the guardian ends at once.
    close(lifePipe[1]);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return -1;
}
