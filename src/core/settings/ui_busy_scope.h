#pragma once
// Tells the user interface, for as long as it lives, that a long operation runs.

class UIBusyScope {
public:
    UIBusyScope();
    ~UIBusyScope();

    UIBusyScope(const UIBusyScope&) = delete;
    UIBusyScope& operator=(const UIBusyScope&) = delete;
};
