// What an IFC schema declares. The schema owns these objects; they do not change once it is built.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Export.h"
#include "Core/NameKey.h"

namespace kelm::ifc::def::schema {

class KELM_API ObjectBase {
public:
    explicit ObjectBase(std::string_view objectName);
    ObjectBase(const ObjectBase&) = delete;
    ObjectBase& operator=(const ObjectBase&) = delete;
    virtual ~ObjectBase();

    const std::string name;        ///< In its usual spelling: "IfcPumpType".
    const std::string upperName;   ///< As the schema's index and IFC files hold it.
    const std::uint32_t nameHash;  ///< Of `upperName`.
};

/// What a value is made of. The simple data types (REAL, STRING, ...) are exactly of this class.
class KELM_API DataTypeBase : public ObjectBase {
public:
    enum class Kind { Real, Number, Integer, String, Boolean, Logical, Binary, Enumeration, Aggregate };

    DataTypeBase(std::string_view objectName, Kind dataKind) : ObjectBase(objectName), kind(dataKind) {}

    const Kind kind;
};

class KELM_API DataTypeEnum : public DataTypeBase {
public:
    DataTypeEnum() : DataTypeBase("ENUMERATION", Kind::Enumeration) {}

    /// The element of `values` that equals `value` exactly, or null.
    const std::string* pValueFromName(std::string_view value) const;

    std::vector<std::string> values;  ///< In the schema's order.
};

/// A LIST, SET, BAG or ARRAY.
class KELM_API DataTypeAggregate : public DataTypeBase {
public:
    explicit DataTypeAggregate(std::string_view objectName) : DataTypeBase(objectName, Kind::Aggregate) {}

    const ObjectBase* element = nullptr;
    std::size_t minimumSize = 0;
    std::size_t maximumSize = SIZE_MAX;
};

/// A defined type or an enumeration.
class KELM_API Type : public ObjectBase {
public:
    struct Limit {
        double bound = 0;
        bool isUpper = false;
        bool isInclusive = false;
    };

    using ObjectBase::ObjectBase;

    /// Whether the number lies within all `limits`.
    bool admits(double number) const;

    const DataTypeBase* dataType = nullptr;  ///< Resolved to the end: REAL for IfcPositiveLengthMeasure.
    std::vector<Limit> limits;               ///< Those of the types it is defined by included.
    std::size_t maximumLength = SIZE_MAX;    ///< Of a text, in characters; inherited likewise.
};

class KELM_API Select : public ObjectBase {
public:
    using ObjectBase::ObjectBase;

    std::vector<const ObjectBase*> members;
};

/// The key of an attribute lookup; made by `makeNameKey`.
using AttributeName = NameKey;

struct KELM_API Attribute {
    std::string name;
    std::uint32_t nameHash = 0;
    bool isOptional = false;
    std::vector<const ObjectBase*> types;  ///< The first is the attribute's type.

    const ObjectBase* pType() const { return types.empty() ? nullptr : types.front(); }

    /// The enumerators of the attribute's type; null when that is no enumeration.
    const DataTypeEnum* pEnumeration() const;
};

class KELM_API Entity : public ObjectBase {
public:
    using ObjectBase::ObjectBase;

    /// True for this entity itself and for each of its supertypes.
    bool isSubtypeOf(const Entity& other) const;

    /// The attribute of exactly that name, or null.
    const Attribute* pAttributeFromName(const AttributeName& key, bool includeInherited) const;

    /// Inherited and own attributes, in the order in which a file writes them.
    std::vector<const Attribute*> allAttributes() const;

    /// Whether this entity or a supertype derives the attribute, so that a file holds `*` for it.
    bool derives(const Attribute& attribute) const;

    const Entity* supertype = nullptr;  ///< Null at a root.
    bool isAbstract = false;
    std::string qualifiedArea;        ///< "Core.Kernel".
    std::uint32_t typeId = 0;         ///< This entity and its descendants have the ids from here ...
    std::uint32_t lastSubtypeId = 0;  ///< ... to here.
    std::vector<Attribute> attributes;
    std::vector<std::string> derivedAttributes;
};

}  // namespace kelm::ifc::def::schema
