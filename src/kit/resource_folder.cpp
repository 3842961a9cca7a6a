/*
 * Works out the folder anew on every call and keeps nothing, so a path built before the file hooks
 * exist may differ from one built later.
 */
#include "kit/resource_folder.h"

#include <cstdlib>

#include "core/base/hooks.h"
#include "platform/source_resources_folder.h"

QString ResourceFolder() {
    if (gFileHooks) {
        const String8& folder = gFileHooks->GetResourceFolder();
        return QString::fromUtf8(folder.Text(), folder.Length());
    }
    if (const char* env = std::getenv("KOVALDI_RESOURCES"); env && *env) return QString::fromUtf8(env);
    return QString::fromUtf8(SourceResourcesFolder());
}

QString ResourcePath(const QString& relative) {
    QString folder = ResourceFolder();
    // An empty folder gets no slash, which would make the name a path from the root.
    if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
    return folder + relative;
}
