/*
 * Keeps four folder paths fixed at construction and lists one directory tree at a time, an entry
 * per call. BeginFolderEnumeration opens the iterator that NextFile then advances, and a new
 * listing can begin only after NextFile has answered false. The newest object built is the one in
 * gFileHooks.
 */
#include "platform/file_hooks_linux.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/source_resources_folder.h"
#include "platform/xdg_folders.h"

namespace fs = std::filesystem;

namespace {

String8 ToString8(const std::string& text) {
    String8 s;
    s.AssignChars(text.data(), int(text.size()));
    return s;
}

}  // namespace

FileHooksLinux::FileHooksLinux()
    : FileHooksLinux(ToString8(DocumentsFolder()),
                     ToString8(ResolveResourceFolder(std::getenv("KOVALDI_RESOURCES"), ExecutableFolder(),
                                                     SourceResourcesFolder()))) {}

// Documents, settings and spare are all the same folder here.
FileHooksLinux::FileHooksLinux(const String8& documentsFolder, const String8& resourceFolder)
    : m_documentsFolder(documentsFolder),
      m_settingsFolder(documentsFolder),
      m_resourceFolder(resourceFolder),
      m_spareFolder(documentsFolder) {
    gFileHooks = this;
}

FileHooksLinux::~FileHooksLinux() {
    // A later object may have taken the place, and it must stay registered.
    if (gFileHooks == this) gFileHooks = nullptr;
}

void FileHooksLinux::CreateFolder(const String8& path) {
    if (path.IsEmpty()) return;
    std::error_code error;
    fs::path target(std::string(path.Text(), size_t(path.Length())));
    // The link itself is examined, not its target, so a dangling symbolic link counts as existing
    // and nothing is created.
    if (fs::exists(fs::symlink_status(target, error))) return;
    fs::create_directories(target, error);
}

void FileHooksLinux::BeginFolderEnumeration(const String8& folder) {
    if (m_enumerator) return;
    std::error_code error;
    auto it = std::make_unique<fs::recursive_directory_iterator>(
        fs::path(std::string(folder.Text(), size_t(folder.Length()))),
        fs::directory_options::skip_permission_denied, error);
    // With no iterator kept, NextFile answers false at once, as for an empty folder.
    if (error) return;
    m_enumerator = std::move(it);
    m_enumerationFolder = folder;
}

bool FileHooksLinux::NextFile(String8& path) {
    if (!m_enumerator) return false;
    fs::recursive_directory_iterator& it = *m_enumerator;
    if (it == fs::recursive_directory_iterator()) {
        m_enumerator.reset();
        return false;
    }
    // The entry's path is the listed folder joined with the path relative to it.
    std::string entry = it->path().native();
    std::error_code error;
    // Advancing replaces the current entry, hence the copy of its path taken first.
    it.increment(error);
    if (error) it = fs::recursive_directory_iterator();  // an unreadable part ends the listing
    path.AssignChars(entry.data(), int(entry.size()));
    return true;
}
