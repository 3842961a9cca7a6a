#pragma once
// Where things live for this user and this installation, following the XDG base and
// user directory conventions. Folders come without a trailing '/'; an empty text means
// the folder cannot be worked out.

#include <string>

// $HOME when it is an absolute path, else the home folder of the user's account.
std::string HomeFolder();
// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
std::string ConfigHomeFolder();
// The settings file: <config home>/kovaldi/settings.
std::string SettingsFilePath();

// The documents folder named by XDG_DOCUMENTS_DIR in the text of a user-dirs.dirs file,
// with "$HOME" replaced by home; empty when the file names none (or names a relative path).
std::string DocumentsFolderFromUserDirs(const std::string& userDirsText, const std::string& home);
// <config home>/user-dirs.dirs's documents folder, else ~/Documents.
std::string DocumentsFolder();

// The folder of the running executable.
std::string ExecutableFolder();
// The resources folder: the override when set and not empty, else <executable
// folder>/../share/kovaldi when it exists, else the source tree's resources when they
// exist (runs from a build tree), else the installed location anyway.
std::string ResolveResourceFolder(const char* overrideFolder, const std::string& executableFolder,
                                  const std::string& sourceResources);

// The path without trailing '/' ("/" stays).
std::string WithoutTrailingSlash(std::string path);
// Whether a folder exists at the path.
bool IsFolder(const std::string& path);
