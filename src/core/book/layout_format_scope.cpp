/*
 * Keeps one format pointer per thread; each scope saves the pointer it replaces and restores it,
 * so scopes must end innermost first.
 */
#include "core/book/layout_format_scope.h"

namespace Book {

namespace {
thread_local const LumbookFormat* tLayoutFormat = nullptr;
}

ScopedLayoutFormat::ScopedLayoutFormat(const LumbookFormat* format) : m_previous(tLayoutFormat) {
    tLayoutFormat = format;
}

ScopedLayoutFormat::~ScopedLayoutFormat() { tLayoutFormat = m_previous; }

const LumbookFormat* ScopedLayoutFormat::Current() { return tLayoutFormat; }

}  // namespace Book
