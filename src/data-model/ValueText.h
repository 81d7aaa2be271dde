// Values from text and back, the same under every locale. A parser gives no value unless all of the text fits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data-model/Attribute.h"
#include "schema/SchemaObjects.h"

namespace kelm::fc {

std::optional<double> parseReal(std::string_view text);
std::optional<std::int64_t> parseInteger(std::string_view text);

/// No value either for a type that has no text form, such as an entity or a select.
std::optional<SimpleValue> parseValue(const ifc::def::schema::ObjectBase& type, std::string_view text);
std::optional<SimpleValue> parseValue(const ifc::def::schema::Type& type, std::string_view text);

/// `typeName` is an IFC type with its "Ifc". If it is no type of value, numbers become IfcReal and the rest IfcLabel.
std::optional<resource::measure::FcValue> parseTypedValue(std::string_view typeName, std::string_view text);
/// The same for "{a,b,c}". All elements get one type.
std::optional<std::vector<resource::measure::FcValue>> parseTypedValues(std::string_view typeName,
                                                                        std::string_view text);

/// The text that the parsers read back; none for what is unset or refers to entities.
std::optional<std::string> toText(const AttributeView& view);

}  // namespace kelm::fc
