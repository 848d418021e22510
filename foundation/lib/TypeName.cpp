/*
 * Demangles a type's name and cuts off the namespaces in front of it.
 */
#include "foundation/lib/TypeName.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace lib {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so std::free has to release it.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? std::string(demangled.get()) : std::string(type.name());
    // Drop namespaces, but not those inside template arguments.
    const std::size_t args = name.find('<');
    // Searching back from the first '<' turns "a::B<c::D>" into "B<c::D>".
    const std::size_t scope = name.rfind("::", args);
    if (scope != std::string::npos && (args == std::string::npos || scope < args)) {
        name.erase(0, scope + 2);
    }
    return name;
}

}  // namespace lib
