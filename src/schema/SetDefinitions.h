// The definitions of property sets and quantity sets. The schema owns them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Core/Export.h"

namespace kelm::ifc::def {

struct ApplicableClass {
    std::string className;
    std::string predefinedType;  ///< Empty: any.
};

class KELM_API SetDef {
public:
    SetDef() = default;
    SetDef(const SetDef&) = delete;
    SetDef& operator=(const SetDef&) = delete;
    virtual ~SetDef();

    std::string name;
    std::vector<ApplicableClass> applicableClasses;  ///< Empty: every class.
};

namespace pset {

/// The kind of a property and the type of its values.
class KELM_API TypeProperty {
public:
    virtual ~TypeProperty();

    /// The IFC class of such a property.
    virtual std::string sEntityName() const = 0;

    std::string dataTypeName;  ///< "IfcLabel". For a table, the type of its defined values.
};

class KELM_API TypePropertySingleValue : public TypeProperty {
public:
    std::string sEntityName() const override;
};

class KELM_API TypePropertyBoundedValue : public TypeProperty {
public:
    std::string sEntityName() const override;

    /// The type of that bound: its own, or `dataTypeName` when it has none.
    const std::string& upperBoundType() const { return upperBoundTypeName.empty() ? dataTypeName : upperBoundTypeName; }
    const std::string& lowerBoundType() const { return lowerBoundTypeName.empty() ? dataTypeName : lowerBoundTypeName; }

    std::string lowerBoundTypeName;
    std::string upperBoundTypeName;
};

class KELM_API TypePropertyEnumeratedValue : public TypeProperty {
public:
    std::string sEntityName() const override;
};

class KELM_API TypePropertyTableValue : public TypeProperty {
public:
    std::string sEntityName() const override;

    std::string definingTypeName;
};

class KELM_API TypePropertyListValue : public TypeProperty {
public:
    std::string sEntityName() const override;
};

/// A property that refers to an entity. The converter cannot set one.
class KELM_API TypePropertyReferenceValue : public TypeProperty {
public:
    std::string sEntityName() const override;
};

struct PropertyDef {
    std::string name;
    std::unique_ptr<TypeProperty> type;  ///< Null when untyped.
};

class KELM_API PropertySetDef : public SetDef {
public:
    /// The first definition of exactly that name, or null.
    const PropertyDef* pPropertyFromName(const std::string& propertyName) const;

    std::vector<std::unique_ptr<PropertyDef>> properties;
};

}  // namespace pset

namespace qto {

class KELM_API QuantityType {
public:
    virtual ~QuantityType();
};

class KELM_API QuantityTypeSimple : public QuantityType {
public:
    /// The IFC type of the quantity's value: "IfcLengthMeasure".
    virtual std::string valueTypeName() const = 0;
};

class KELM_API QuantityTypeLength : public QuantityTypeSimple {
public:
    std::string valueTypeName() const override;
};

class KELM_API QuantityTypeArea : public QuantityTypeSimple {
public:
    std::string valueTypeName() const override;
};

class KELM_API QuantityTypeCount : public QuantityTypeSimple {
public:
    std::string valueTypeName() const override;
};

class KELM_API QuantityTypeTime : public QuantityTypeSimple {
public:
    std::string valueTypeName() const override;
};

class KELM_API QuantityTypeVolume : public QuantityTypeSimple {
public:
    std::string valueTypeName() const override;
};

class KELM_API QuantityTypeWeight : public QuantityTypeSimple {
public:
    std::string valueTypeName() const override;
};

struct QuantityDef {
    std::string name;
    std::unique_ptr<QuantityType> type;  ///< Null when untyped.
};

class KELM_API QuantitySetDef : public SetDef {
public:
    /// The first definition of exactly that name, or null.
    const QuantityDef* pQuantityFromName(std::string quantityName) const;

    std::vector<std::unique_ptr<QuantityDef>> quantities;
};

}  // namespace qto

}  // namespace kelm::ifc::def
