#include "platform/core_context.h"

#include <cstdint>

#include "core/command/global_data.h"
#include "core/command/user_interface.h"
#include "core/settings/file_paths.h"
#include "platform/core_modules.h"
#include "platform/file_hooks_linux.h"
#include "platform/system_hooks_linux.h"
#include "platform/text_hooks_linux.h"

namespace {

int32_t gUserCount = 0;
CoreContext* gContext = nullptr;
UIHooksMaker gUIHooksMaker = nullptr;
UserInterfaceMaker gUserInterfaceMaker = nullptr;

// A replaced object is deleted, unless it is the same object.
template <class T>
void Replace(std::unique_ptr<T>& field, T* object) {
    if (field.get() != object) field.reset(object);
}

}  // namespace

CoreContext::CoreContext() = default;

CoreContext::~CoreContext() = default;

void CoreContext::DeleteObjects() {
    // The interface's tabs and documents reach the global data, both reach the hooks.
    m_userInterface.reset();
    m_globalData.reset();
    m_systemHooks.reset();
    m_fileHooks.reset();
    m_uiHooks.reset();
    m_textHooks.reset();
}

bool CoreContext::Create(CoreContext& context) {
    // The hooks come first: registering the options reads the settings store.
    Replace<SystemHooks>(context.m_systemHooks, new SystemHooksLinux());
    Replace<FileHooks>(context.m_fileHooks, new FileHooksLinux());
    Replace<UIHooks>(context.m_uiHooks, gUIHooksMaker ? gUIHooksMaker() : nullptr);
    Replace<TextHooks>(context.m_textHooks, new TextHooksLinux());

    gOptions->Register();

    // The text files: among the resources unless the options name others.
    String8 languagePath, gameInfoPath, dictionaryPath;
    GetLanguageFilePath(languagePath, false);
    GetGameInfoFilePath(gameInfoPath, false);
    GetPlayerDictionaryPath(dictionaryPath);

    SetIntOption(kOptTranslateGameInfo, 0);

    context.m_started = InitCoreModules(languagePath, gameInfoPath, dictionaryPath, kCoreStartLanguage);
    if (!context.m_started) return false;
    Replace<KvGlobalData>(context.m_globalData, new KvGlobalData());
    KvGlobalData* globalData = context.m_globalData.get();
    Replace<UserInterface>(context.m_userInterface, gUserInterfaceMaker ? gUserInterfaceMaker(globalData)
                                                                        : new UserInterface(globalData));
    return true;
}

bool AcquireCore() {
    int32_t before = gUserCount;
    gUserCount = before + 1;
    if (before > 0) return gContext && gContext->Started();
    gContext = new CoreContext();
    return CoreContext::Create(*gContext);
}

void ReleaseCore() {
    int32_t before = gUserCount;
    // Never below 0: a stray release must not make the next acquirer build a second core.
    gUserCount = before > 0 ? before - 1 : 0;
    if (before > 1 || !gContext) return;
    ExitCoreModules(*gContext);
    delete gContext;
    gContext = nullptr;
}

void SetUIHooksMaker(UIHooksMaker maker) { gUIHooksMaker = maker; }

void SetUserInterfaceMaker(UserInterfaceMaker maker) { gUserInterfaceMaker = maker; }

CoreContext* CurrentCoreContext() { return gContext; }

int CoreUserCount() { return gUserCount; }
