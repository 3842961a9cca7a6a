/*
 * Works out the user's folders and the resources folder from environment variables, the account
 * database, the user-dirs.dirs file and the path of the running executable. Each lookup tries its
 * sources in order and falls back to the next when one is missing or unusable. The settings and
 * documents paths build on the config and home folders, so an empty home passes through as an
 * empty result unless another source gives an absolute path.
 */
#include "platform/xdg_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

// The rest of a quoted value after its opening quote, up to the closing quote; a
// backslash takes the next character as it is. False when the quote is not closed.
bool ReadQuoted(const std::string& line, size_t pos, std::string& out) {
    // The text a\"b" gives a"b: the escaped quote is taken as a character and the bare one ends
    // the value.
    out.clear();
    for (; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') return true;
        if (c == '\\' && pos + 1 < line.size()) c = line[++pos];
        out += c;
    }
    return false;
}

}  // namespace

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool IsFolder(const std::string& path) {
    struct stat st;
    // stat follows symbolic links, so a link to a folder counts as a folder.
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (IsAbsolute(home)) return WithoutTrailingSlash(home);
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when the system sets no limit, hence the fallback size.
    std::vector<char> buffer(size_t(size > 0 ? size : 16384));
    struct passwd entry;
    struct passwd* found = nullptr;
    // An account without an entry also returns 0, but leaves found null. The strings of entry lie
    // in buffer, so pw_dir has to be copied before this function returns.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        IsAbsolute(found->pw_dir)) {
        return WithoutTrailingSlash(found->pw_dir);
    }
    return {};
}

std::string ConfigHomeFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (IsAbsolute(config)) return WithoutTrailingSlash(config);
    std::string home = HomeFolder();
    return home.empty() ? home : home + "/.config";
}

std::string SettingsFilePath() {
    std::string config = ConfigHomeFolder();
    return config.empty() ? config : config + "/kovaldi/settings";
}

std::string DocumentsFolderFromUserDirs(const std::string& userDirsText, const std::string& home) {
    static const std::string kKey = "XDG_DOCUMENTS_DIR";
    std::string result;
    std::istringstream lines(userDirsText);
    std::string line;
    while (std::getline(lines, line)) {
        size_t pos = line.find_first_not_of(" \t");
        if (pos == std::string::npos || line.compare(pos, kKey.size(), kKey) != 0) continue;
        pos = line.find_first_not_of(" \t", pos + kKey.size());
        // Requiring '=' here turns away longer names that merely begin with the key, such as
        // XDG_DOCUMENTS_DIR_OLD.
        if (pos == std::string::npos || line[pos] != '=') continue;
        pos = line.find_first_not_of(" \t", pos + 1);
        if (pos == std::string::npos || line[pos] != '"') continue;
        std::string value;
        if (!ReadQuoted(line, pos + 1, value)) continue;
        // With home /home/me, "$HOME/Papers" becomes /home/me/Papers. The test of the sixth
        // character keeps "$HOMEX/Papers" from matching; it then fails the absolute path test
        // below and the line is skipped, leaving any earlier result in place.
        if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/')) {
            if (home.empty()) continue;
            value = home + value.substr(5);
        } else if (value.empty() || value[0] != '/') {
            continue;
        }
        result = WithoutTrailingSlash(value);  // the last valid line wins, as in a shell
    }
    return result;
}

std::string DocumentsFolder() {
    std::string home = HomeFolder();
    std::string config = ConfigHomeFolder();
    if (!config.empty()) {
        std::ifstream in(config + "/user-dirs.dirs");
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            std::string folder = DocumentsFolderFromUserDirs(text.str(), home);
            // A file that names no usable folder ends in the same default as a missing file.
            if (!folder.empty()) return folder;
        }
    }
    return home.empty() ? home : home + "/Documents";
}

std::string ExecutableFolder() {
    char buffer[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    std::string path(buffer, size_t(n));
    size_t slash = path.rfind('/');
    // The slash is kept in the cut so that /kovaldi gives "/" and not an empty text;
    // /usr/bin/kovaldi gives /usr/bin.
    return slash == std::string::npos ? std::string() : WithoutTrailingSlash(path.substr(0, slash + 1));
}

std::string ResolveResourceFolder(const char* overrideFolder, const std::string& executableFolder,
                                  const std::string& sourceResources) {
    // The override is taken without checking that it exists.
    if (overrideFolder && *overrideFolder) return WithoutTrailingSlash(overrideFolder);
    std::string installed;
    if (!executableFolder.empty()) {
        installed = executableFolder + "/../share/kovaldi";
        char resolved[PATH_MAX];
        // realpath removes the ".." and resolves links: /usr/bin leads to /usr/share/kovaldi when
        // no links are involved. The last return below gives the unresolved form, or an empty text
        // when the executable's folder is unknown.
        if (IsFolder(installed) && ::realpath(installed.c_str(), resolved)) return resolved;
    }
    if (IsFolder(sourceResources)) return WithoutTrailingSlash(sourceResources);
    return installed;
}
