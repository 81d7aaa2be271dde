// The types with which an entity's attributes are inspected and edited without knowing its class.
#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "Core/Export.h"

namespace kelm::generate {

/// The polymorphic base of every entity.
class KELM_API ObjectInterface {
public:
    virtual ~ObjectInterface() = default;
};

}  // namespace kelm::generate

namespace kelm::object {

/// An attribute of an entity, by its position among the attributes of the entity's class.
struct PropertyId {
    std::size_t index = 0;

    friend bool operator==(const PropertyId&, const PropertyId&) = default;
};

}  // namespace kelm::object

namespace kelm::unit {

/// What a measured number is to be shown in.
struct QuantityPresentationBase {
    std::string unitType;  ///< An enumerator of IfcUnitEnum or IfcDerivedUnitEnum: "LENGTHUNIT".
};

}  // namespace kelm::unit

namespace kelm::fc {

struct Property {
    object::PropertyId id;
    std::string name;
};

namespace details {

/// An attribute's content: nothing, a value in its text form, an entity or a list of entities.
template <class EntityPointer>
using LocalValueBase = std::variant<std::monostate, std::string, EntityPointer, std::vector<EntityPointer>>;

}  // namespace details

}  // namespace kelm::fc
