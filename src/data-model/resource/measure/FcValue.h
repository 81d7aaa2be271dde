#pragma once

#include <cstdint>
#include <string_view>

#include "Core/Export.h"
#include "data-model/SimpleValue.h"
#include "schema/SchemaObjects.h"

namespace kelm::fc::resource::measure {

/// An IfcValue: a type and, once a text has been accepted, a value of that type.
class KELM_API FcValue {
public:
    /// The select of IfcValue that the type belongs to.
    enum class Kind : std::uint32_t { DerivedMeasureValue, MeasureValue, SimpleValue, Empty };

    /// Takes the name of a member of IfcValue without its "Ifc": "PositiveLengthMeasure". "URIReference" gives
    /// IfcText. Choosing another type drops the value; an unknown name gives false and changes nothing.
    bool setTypeFromString(std::string_view typeName);

    /// False, and no change, without a type or when the text is no value of it.
    bool setValueOnTypeFromString(std::string_view text);

    Kind kind() const { return choice ? choice->kind : Kind::Empty; }

    /// Null for the kind `Empty`.
    const ifc::def::schema::Type* type() const { return choice ? choice->type : nullptr; }

    const SimpleValue& value() const { return held; }
    bool hasValue() const { return !std::holds_alternative<std::monostate>(held); }

private:
    struct Choice {
        std::string_view name;
        Kind kind;
        const ifc::def::schema::Type* type;
    };
    class KELM_INTERNAL Choices;

    const Choice* choice = nullptr;
    SimpleValue held;
};

}  // namespace kelm::fc::resource::measure
