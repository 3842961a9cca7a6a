/*
 * Runs a block inside a try and turns a throw into a false result, copying the details out while
 * the exception still exists.
 */
#include "core/base/exception_catcher.h"

#include <cstdlib>
#include <exception>
#include <typeinfo>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define KV_HAS_CXXABI 1
#endif

namespace {

// Falls back to the raw type name when demangling fails or is unavailable.
String8 TypeName(const std::type_info& type) {
#ifdef KV_HAS_CXXABI
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status == 0 && demangled) {
        String8 name(demangled);
        // __cxa_demangle allocates with malloc, so the buffer is released with free once copied.
        std::free(demangled);
        return name;
    }
    std::free(demangled);
#endif
    return String8(type.name());
}

}  // namespace

bool ExceptionCatcher::catchException(const std::function<void()>& block, ExceptionError* error) {
    try {
        block();
        return true;
    } catch (const std::exception& e) {
        if (error) {
            // typeid on the reference gives the thrown object's own type, not std::exception.
            error->domain = TypeName(typeid(e));
            error->code = 0;
            error->userInfo.AssignText(e.what());
        }
    } catch (...) {
        if (error) {
            error->domain.AssignText("unknown exception");
            error->code = 0;
            error->userInfo.Clear();
        }
    }
    return false;
}
