#pragma once
// The recent searches of the games search field, shared by every document window and
// kept in the settings store under "RecentGameListSearches", newest first. They are
// stored text: each is cut to kMaxRecentSearchBytes bytes of UTF-8 and loses its control
// characters, so that a stored entry can never hold the separator or a line break.

#include <QString>
#include <QStringList>

constexpr int kMaxRecentSearches = 20;
constexpr int kMaxRecentSearchBytes = 1024;
constexpr const char* kRecentSearchesKey = "RecentGameListSearches";

// The stored searches, each made safe again (the store may have been edited by hand).
QStringList LoadRecentSearches();
// Puts the text first; a repeat moves up, the oldest beyond the maximum drops out. An
// empty text (after cleaning) records nothing.
void RecordRecentSearch(const QString& text);
void ClearRecentSearches();
// The text without control characters, cut at a character boundary to the byte limit.
QString CleanRecentSearch(const QString& text);
