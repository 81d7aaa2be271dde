/*
 * Stores an exception's text and hands it out through `what`.
 */
#include "Core/Exception.h"

namespace kelm {

exception::exception(const std::string& text) : message(text) {}

exception::~exception() = default;

const char* exception::what() const noexcept {
    return message.c_str();
}

}  // namespace kelm
