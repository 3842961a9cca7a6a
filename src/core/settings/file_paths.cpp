/*
 * Builds full paths by joining a folder from gFileHooks with a fixed file name; the two TMX
 * getters go through PathFromOption, where a path stored in an option can take the place of the
 * resource.
 */
#include "core/settings/file_paths.h"

#include "core/base/hooks.h"
#include "core/settings/options.h"

namespace {

void ResourcePath(const char* name, String8& out) {
    out = gFileHooks ? gFileHooks->GetResourceFolder() : String8();
    out.AppendPathComponent(String8(name));
}

void PathFromOption(int id, const char* name, String8& out, bool useDefault) {
    String8 option;
    CopyStringOption(id, option);
    // The length test lets an empty option through: length 0 gives an empty path, not the resource
    // file.
    if (useDefault || option.Length() == 1) {
        ResourcePath(name, out);
    } else {
        out = option;
    }
}

}  // namespace

void GetLanguageFilePath(String8& out, bool useDefault) {
    PathFromOption(kOptLanguageFile, "language.tmx", out, useDefault);
}

void GetGameInfoFilePath(String8& out, bool useDefault) {
    PathFromOption(kOptGameInfoFile, "gameinfo.tmx", out, useDefault);
}

void GetPlayerDictionaryPath(String8& out) { ResourcePath("onomasticon.xml", out); }

const String8& SetDefaultSettingsFile() {
    String8 path = gFileHooks ? gFileHooks->GetSettingsFolder() : String8();
    path.AppendPathComponent(String8(kSettingsFileName));
    SetStringOption(kOptSettingsFile, path);
    return GetStringOption(kOptSettingsFile);
}
