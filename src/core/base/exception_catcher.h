#pragma once
// ExceptionCatcher runs a block under a guard that turns a thrown exception into an error
// value, so code that calls into libraries which throw (process launch, for one) reports
// failures by result like the rest of the core.

#include <functional>

#include "core/base/string8.h"

struct ExceptionError {
    String8 domain;    // the exception's type name
    int code = 0;
    String8 userInfo;  // what() of a standard exception; empty for others
};

class ExceptionCatcher {
public:
    // True when the block finished. False when it threw; the error (when given) then
    // describes the exception. A block that finishes leaves the error untouched.
    static bool catchException(const std::function<void()>& block, ExceptionError* error);
};
