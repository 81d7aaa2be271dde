// Short names and builders for tests of the data model and what is made from it.
#pragma once

#include <memory>
#include <string>

#include "data-model/Data.h"
#include "data-model/core/kernel/Relationships.h"
#include "data-model/core/kernel/TypeObjects.h"
#include "data-model/core/productextension/FcElementQuantity.h"
#include "data-model/resource/material/Materials.h"

namespace kelm::test {

using namespace fc;
using namespace fc::core::kernel;
using namespace fc::core::productextension;
using namespace fc::resource::material;
using namespace fc::resource::measure;
using namespace fc::resource::property;
using namespace fc::resource::quantity;

// The type goes in before the text, since the text is then set on the type already chosen.
inline FcValue value(std::string_view type, std::string_view text) {
    FcValue result;
    result.setTypeFromString(type);
    result.setValueOnTypeFromString(text);
    return result;
}

// Makes an entity that stands alone and belongs to no Data, unlike addObject, which has the Data
// create it. The caller holds the only reference.
template <class T>
std::shared_ptr<T> named(const std::string& name) {
    auto entity = std::make_shared<T>();
    entity->Name = name;
    return entity;
}

// Both the type and the value are given as text and pass through value(), so a test can write them
// much as they appear in a file.
inline std::shared_ptr<FcPropertySingleValue> single(const std::string& name, std::string_view type,
                                                     std::string_view text) {
    auto property = named<FcPropertySingleValue>(name);
    property->NominalValue = value(type, text);
    return property;
}

// Works for any T that has a Name and a setValue taking a number, so one builder serves the
// different kinds of quantity.
template <class T>
std::shared_ptr<T> quantity(const std::string& name, double number) {
    auto result = named<T>(name);
    result->setValue(number);
    return result;
}

/// An object definition with a global id and a name.
template <class T = FcTypeObject>
std::shared_ptr<T> addObject(Data& data, std::string_view ifcClass, const std::string& name) {
    // The class named has to be T or derive from it, because the cast gives null for anything
    // else.
    auto object = std::dynamic_pointer_cast<T>(data.entityCreate(ifcClass));
    // A new id each time, so tests that compare written text rely on instancesOf to mask it.
    object->GlobalId = Guid::generate();
    object->Name = name;
    return object;
}

// The object hands out the set, and the template argument fixes which kind is asked for.
inline std::shared_ptr<FcPropertySet> propertySet(Data& data, FcObjectDefinition& object, const std::string& name) {
    return object.getOrCreatePropertySetDefinition<FcPropertySet>(data, name);
}

inline std::shared_ptr<FcElementQuantity> quantitySet(Data& data, FcObjectDefinition& object, const std::string& name) {
    return object.getOrCreatePropertySetDefinition<FcElementQuantity>(data, name);
}

}  // namespace kelm::test
