/*
 * Turns the text from a getter into a property value or attribute inside a set, finding the
 * property by name or making it. setValueOnProperty looks at the definition's type and sends the
 * call either to the attribute path or to the setValue overload for that kind of property.
 * PropertySetter carries the arguments of that one call by reference and must not outlive it. On
 * each path the getter is asked before a property is made, so a getter without a text leaves the
 * set as it was.
 */
#include <algorithm>
#include <type_traits>

#include "Core/ExactCast.h"
#include "Core/Text.h"
#include "Format/External/ProductLibrary/Common/ConverterCommon.h"

namespace kelm::format::external::productlibrary::common {
namespace {

using namespace ifc::def::pset;
using namespace fc::resource::property;
using fc::resource::measure::FcValue;
using Properties = fc::PropertyInterface<FcProperty>;

// The projection reads Name through each pointer, so the list must hold no null. The first
// property of that name wins.
std::shared_ptr<FcProperty> findPropertyByName(const Properties& properties, const std::string& name) {
    const auto& list = properties.getProperties();
    const auto found = std::ranges::find(list, name, &FcProperty::Name);
    return found == list.end() ? nullptr : *found;
}

template <class T>
std::shared_ptr<T> getOrCreateProperty(Properties& properties, const std::string& name) {
    // A property of the same name but another class is not reused: the cast gives null, and a new
    // property is made and inserted.
    if (auto found = std::dynamic_pointer_cast<T>(findPropertyByName(properties, name))) return found;
    auto property = std::make_shared<T>();
    property->Name = name;
    properties.insertProperty(property);
    return property;
}

// The pieces are views, not copies, so the text must stay alive while they are used.
std::vector<std::string_view> splitValues(std::string_view text) {
    return text::split(text, ';');
}

/// Calls `action` with the type object in its exact class and with the matching property class. False for any other
/// kind than the five.
template <class Action>
bool withPropertyKind(const TypeProperty& type, Action action) {
    // The type_identity argument carries the property class as a type only, so no property is made
    // just to choose one. Because of the short circuit in the chain below, the action runs at most
    // once.
    const auto attempt = [&]<class Kind>(const Kind* kind, auto propertyClass) {
        if (kind) action(*kind, propertyClass);
        return kind != nullptr;
    };
    return attempt(exactCast<TypePropertySingleValue>(&type), std::type_identity<FcPropertySingleValue>()) ||
           attempt(exactCast<TypePropertyEnumeratedValue>(&type), std::type_identity<FcPropertyEnumeratedValue>()) ||
           attempt(exactCast<TypePropertyBoundedValue>(&type), std::type_identity<FcPropertyBoundedValue>()) ||
           attempt(exactCast<TypePropertyTableValue>(&type), std::type_identity<FcPropertyTableValue>()) ||
           attempt(exactCast<TypePropertyListValue>(&type), std::type_identity<FcPropertyListValue>());
}

void assign(FcValue& value, std::string_view ifcTypeName, std::string_view text) {
    constexpr std::size_t prefixLength = std::string_view("Ifc").size();
    // The type comes first because the text is read according to it. "IfcLabel" is passed as
    // "Label". The min keeps substr from throwing on a name shorter than the prefix: "If" gives an
    // empty name.
    value.setTypeFromString(ifcTypeName.substr(std::min(prefixLength, ifcTypeName.size())));
    value.setValueOnTypeFromString(text);
}

/// One call of `Converter::setValueOnProperty`.
struct PropertySetter {
    void setAttribute(const TypeProperty& type, const std::string& attributeName) const {
        // The getter is told null because the data type of the attribute is not looked up here.
        const auto text = getter(nullptr);
        if (!text) return;
        std::shared_ptr<FcProperty> property;
        // The lambda knows the exact class and the code after it only needs the base, so the
        // property is handed out through the outer variable. That stays null when the type is none
        // of the five kinds.
        withPropertyKind(type, [&]<class T>(const TypeProperty&, std::type_identity<T>) {
            property = getOrCreateProperty<T>(properties, name);
        });
        if (!property) return onError("Unknown property type: " + name);
        if (!property->setAttributeFromString(attributeName, *text)) {
            onError("Not able to set value on property: " + name);
        }
    }

    void setValue(const TypePropertySingleValue& type) const {
        // A data type that the schema lacks ends the call before the getter is asked.
        const auto* dataType = schema.pObjectFromName(type.dataTypeName);
        if (!dataType) return;
        if (const auto text = Converter::getValue(dataType, std::move(getter))) {
            assign(getOrCreateProperty<FcPropertySingleValue>(properties, name)->NominalValue, type.dataTypeName,
                   *text);
        }
    }

    void setValue(const TypePropertyBoundedValue& type) const {
        // An unknown data type does not end the call here as it does for a single value, since
        // each bound has a type name of its own that assignPiece checks.
        const auto text = Converter::getValue(schema.pObjectFromName(type.dataTypeName), std::move(getter));
        if (!text) return;
        const std::vector<std::string_view> pieces = splitValues(*text);
        // "10;2;5" sets upper 10, lower 2 and set point 5. "10;2" has two pieces and is reported
        // before any property is made.
        if (pieces.size() != 3) {
            return onError("Expected three values separated with semicolon to set for bounded value: " + *text);
        }
        const auto assignPiece = [this](FcValue& value, const std::string& typeName, std::string_view piece) {
            // Skipping an empty piece keeps the value that is there: ";;5" changes the set point
            // and leaves both bounds alone.
            if (!piece.empty() && schema.pObjectFromName(typeName)) assign(value, typeName, piece);
        };
        const auto property = getOrCreateProperty<FcPropertyBoundedValue>(properties, name);
        assignPiece(property->UpperBoundValue, type.upperBoundType(), pieces[0]);
        assignPiece(property->LowerBoundValue, type.lowerBoundType(), pieces[1]);
        assignPiece(property->SetPointValue, type.dataTypeName, pieces[2]);
    }

    void setValue(const TypePropertyEnumeratedValue&) const {
        const auto text = getter(nullptr);
        FcValue value;
        // The value is completed before the property is looked up, so a refused text leaves no
        // empty property behind. Enumeration values are stored as labels here, whatever the
        // definition says.
        if (!text || !value.setTypeFromString("Label") || !value.setValueOnTypeFromString(*text)) return;
        auto& values = getOrCreateProperty<FcPropertyEnumeratedValue>(properties, name)->EnumerationValues;
        if (!values) values.emplace();
        // Values are appended without a comparison, so setting the same text twice lists it twice.
        values->push_back(std::move(value));
    }

    /// Every other kind.
    void setValue(const TypeProperty&) const {
        // Lists and tables arrive here through overload resolution, and types outside the five
        // kinds through the fallback in setValueOnProperty. The getter is not asked.
        onError("Only able to set single value or enumeration property without attribute to set: " + name);
    }

    Properties& properties;
    const ifc::def::SchemaPset& schema;
    const std::string& name;
    ValueGetter& getter;  // asked at most once, so it may be moved on
    const ErrorCallback& onError;
};

}  // namespace

void Converter::setValueOnProperty(Properties& properties, const ifc::def::SchemaPset& schema,
                                   const PropertyDef* definition, const config::AttributeOrProperty& reference,
                                   ValueGetter getter, ErrorCallback onError) {
    if (!definition || !definition->type) return;
    const TypeProperty& type = *definition->type;
    const PropertySetter setter{properties, schema, definition->name, getter, onError};
    if (reference.attributeToSet) {
        setter.setAttribute(type, *reference.attributeToSet);
    } else if (!withPropertyKind(type, [&](const auto& kind, auto) { setter.setValue(kind); })) {
        setter.setValue(type);
    }
}

}  // namespace kelm::format::external::productlibrary::common
