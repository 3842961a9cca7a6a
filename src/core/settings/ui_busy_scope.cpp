/*
 * Shows the busy cursor from construction to destruction when UI hooks exist.
 */
#include "core/settings/ui_busy_scope.h"

#include "core/base/hooks.h"

UIBusyScope::UIBusyScope() {
    if (gUIHooks) gUIHooks->SetBusyCursor(true);
}

UIBusyScope::~UIBusyScope() {
    if (gUIHooks) gUIHooks->SetBusyCursor(false);
}
