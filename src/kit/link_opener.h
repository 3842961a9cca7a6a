#pragma once
// Where a clicked link goes. Links come from texts of game records (a game's name in a
// "kovaldi://" link, for instance), so the desktop opener gets only web and mail links:
// any other scheme could start a program or reach a local file. Links of the
// application's own scheme go to the handler the application installs.

#include <QString>
#include <functional>

enum class LinkKind {
    kOutside,      // http, https, mailto: the desktop opener
    kApplication,  // "kovaldi:" exactly, case-sensitive
    kRefused,      // everything else
};

LinkKind ClassifyLink(const QString& url);

// Receives the application's own links; without one they go nowhere.
void SetApplicationLinkHandler(std::function<void(const QString&)> handler);

// Opens the link as its kind allows; false when it was refused or nothing took it.
bool OpenLink(const QString& url);
