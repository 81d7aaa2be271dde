#pragma once

#include <exception>
#include <string>

#include "Core/Export.h"

namespace kelm {

/// The base of the library's own exceptions.
class KELM_API exception : public std::exception {
public:
    explicit exception(const std::string& text);
    exception(const exception&) = default;
    exception& operator=(const exception&) = default;
    ~exception() override;

    /// The message; valid as long as this object lives.
    const char* what() const noexcept override;

private:
    std::string message;
};

}  // namespace kelm
