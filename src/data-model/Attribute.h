// The description of a class's attributes, from which setting, reading, comparing, copying and writing all work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "Core/Export.h"
#include "Core/Guid.h"
#include "data-model/ContentOrder.h"
#include "data-model/SimpleValue.h"
#include "data-model/resource/measure/FcValue.h"

namespace kelm::fc {

class FcBase;

struct Reference {
    const FcBase* entity = nullptr;
    /// Nothing else owns the entity, so a walk of the model meets it here only and need not remember it.
    bool isOnlyOwner = false;
};

/// A view of a list of references, whatever the type of its elements. An element's `entity` may be null.
struct References {
    const void* elements = nullptr;
    std::size_t size = 0;
    Reference (*elementAt)(const void* elements, std::size_t index) = nullptr;

    Reference operator[](std::size_t index) const { return elementAt(elements, index); }
};

/// What an attribute holds; valid until its entity changes. An empty list counts as unset, `std::monostate`.
using AttributeView =
    std::variant<std::monostate, std::string_view, double, std::int64_t, Enumerator, const Guid*, const SimpleValue*,
                 const resource::measure::FcValue*, std::span<const resource::measure::FcValue>, Reference, References>;

/// One forward attribute of a class. Every entity passed to it must be of that class.
class KELM_API Attribute {
public:
    explicit Attribute(std::string_view attributeName) : name(attributeName) {}
    virtual ~Attribute() = default;

    virtual AttributeView read(const FcBase& entity) const = 0;

    /// False, and no change, when the attribute does not take the text. `valueType` is the IFC type for an attribute
    /// that holds `FcValue`s, or empty to let the text decide.
    virtual bool setText(FcBase& entity, std::string_view text, std::string_view valueType) const = 0;

    /// False, and no change, unless the attribute refers to that number and kind of entities.
    virtual bool setEntities(FcBase& entity, std::span<const std::shared_ptr<FcBase>> targets) const = 0;

    virtual void clear(FcBase& entity) const = 0;
    virtual void copy(FcBase& target, const FcBase& source) const = 0;
    virtual std::strong_ordering compare(const FcBase& a, const FcBase& b, const SkipPredicate& skip) const = 0;

    const std::string_view name;
};

/// Inherited attributes first, in the order of the schema.
using AttributeList = std::vector<std::shared_ptr<const Attribute>>;

}  // namespace kelm::fc
