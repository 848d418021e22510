#pragma once

#include <string>
#include <typeinfo>

namespace lib {

// The unqualified, readable name of a type ("CSaveLoad" for ::CSaveLoad or game::CSaveLoad).
std::string ReadableTypeName(const std::type_info& type);

template <class T>
std::string ReadableTypeName() {
    return ReadableTypeName(typeid(T));
}

}  // namespace lib
