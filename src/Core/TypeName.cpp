/*
 * Builds one spelling of a class name from type information: MSVC's text gets its keyword
 * replaced, while other compilers' mangled name is demangled first.
 */
#include "Core/TypeName.h"

#ifndef _MSC_VER
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#endif

namespace kelm {

std::string readableClassName(const std::type_info& type) {
#ifdef _MSC_VER
    const std::string name = type.name();  // begins with "class " or "struct "
    // The space that is found stays in the tail: "struct kelm::A" gives "class" + " kelm::A".
    return "class" + name.substr(name.find(' '));
#else
    const auto release = [](char* text) { std::free(text); };
    // The demangler allocates its result with malloc, hence the deleter with free. It returns null
    // on failure, and then the mangled name is used.
    const std::unique_ptr<char, decltype(release)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr));
    return std::string("class ") + (name ? name.get() : type.name());
#endif
}

}  // namespace kelm
