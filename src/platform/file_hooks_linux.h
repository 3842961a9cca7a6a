#pragma once
// Folders on Linux: the user's documents folder (XDG), the application's resources, and
// a deep listing of one folder at a time.

#include <filesystem>
#include <memory>

#include "core/base/hooks.h"

class FileHooksLinux : public FileHooks {
public:
    // Works the folders out once (see xdg_folders.h) and becomes the current file hooks.
    FileHooksLinux();
    // Fixed folders, for tests and tools.
    FileHooksLinux(const String8& documentsFolder, const String8& resourceFolder);
    ~FileHooksLinux() override;

    const String8& GetDocumentsFolder() override { return m_documentsFolder; }
    const String8& GetSettingsFolder() override { return m_settingsFolder; }
    const String8& GetResourceFolder() override { return m_resourceFolder; }
    const String8& GetSpareFolder() override { return m_spareFolder; }
    // Creates the folder with its missing parents when nothing exists at the path.
    void CreateFolder(const String8& path) override;
    // Ignored while a listing runs. Entries come in directory order, files and folders,
    // subfolders entered; symbolic links to folders are listed but not entered.
    void BeginFolderEnumeration(const String8& folder) override;
    bool NextFile(String8& path) override;

private:
    String8 m_documentsFolder;
    String8 m_settingsFolder;
    String8 m_resourceFolder;
    String8 m_spareFolder;
    std::unique_ptr<std::filesystem::recursive_directory_iterator> m_enumerator;
    String8 m_enumerationFolder;
};
