#pragma once
// The process-wide, reference-counted start and stop of the core. Every object of the
// application shell that needs the core acquires it when it is made and releases it when
// it goes: the first acquisition builds the one CoreContext (hooks, options, text paths,
// the module chain, the global data and the user interface), the last release tears it
// down again. Main thread only.

#include <memory>

#include "core/base/hooks.h"
#include "core/settings/options.h"

class KvGlobalData;
class UserInterface;

class CoreContext {
public:
    CoreContext();
    ~CoreContext();

    // The start sequence on a fresh context; used only by AcquireCore.
    static bool Create(CoreContext& context);
    // Deletes the user interface, the global data and the hooks, in this order.
    void DeleteObjects();

    bool Started() const { return m_started; }

    std::unique_ptr<KvGlobalData> m_globalData;
    std::unique_ptr<UserInterface> m_userInterface;
    std::unique_ptr<SystemHooks> m_systemHooks;
    std::unique_ptr<FileHooks> m_fileHooks;
    std::unique_ptr<UIHooks> m_uiHooks;
    std::unique_ptr<TextHooks> m_textHooks;
    Options m_options;  // the option table; destroyed before the context's other members

private:
    bool m_started = false;
};

// Adds a user of the core. True when the core runs: already started, or started by this
// call. False when the start failed; every later call answers false too until the last
// user has released the core and a new start is tried.
bool AcquireCore();
// Removes a user; the release that takes the count from 1 to 0 ends the core. A release
// with no user left does nothing.
void ReleaseCore();

// The desktop shell installs the maker of its user-interface hooks (clipboard, sounds)
// before the first AcquireCore; without one the core runs headless with no UI hooks.
using UIHooksMaker = UIHooks* (*)();
void SetUIHooksMaker(UIHooksMaker maker);
// The shell also installs the maker of its user interface, built on the global data once
// the modules have started; without one the core gets the plain model interface.
using UserInterfaceMaker = UserInterface* (*)(KvGlobalData* globalData);
void SetUserInterfaceMaker(UserInterfaceMaker maker);

// The running core's context (null when stopped) and its user count.
CoreContext* CurrentCoreContext();
int CoreUserCount();

// Start language of the core: English.
constexpr int kCoreStartLanguage = 9;
