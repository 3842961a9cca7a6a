#pragma once
// A language set from a list of language ids, for the language tests.

#include <initializer_list>

#include "core/settings/language_set.h"

inline LanguageSet SetOf(std::initializer_list<int> ids) {
    LanguageSet set;
    for (int id : ids) set.Add(id);
    return set;
}
