#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Core/Export.h"

namespace kelm {

/// A 128-bit global id, most significant byte first. The default is the nil id.
struct KELM_API Guid {
    static constexpr std::size_t ifcLength = 22;

    std::array<std::uint8_t, 16> bytes{};

    /// A random (version 4) id. May be called from any thread; each seeds its own generator on its first call, and
    /// the child of a `fork` does so anew.
    static Guid generate();

    /// Reads IFC's 22 characters; no value for any other text.
    static std::optional<Guid> fromIfcString(std::string_view text);
    std::array<char, ifcLength> toIfcCharacters() const;
    std::string toIfcString() const;

    bool isNil() const { return *this == Guid{}; }

    friend auto operator<=>(const Guid&, const Guid&) = default;
};

/// An object that carries a global id.
class KELM_API GuidInterface {
public:
    virtual ~GuidInterface() = default;
    virtual bool setGuid(const Guid& guid) = 0;
    virtual Guid getGuid() const = 0;
};

}  // namespace kelm
