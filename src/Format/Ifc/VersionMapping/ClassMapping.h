// How a class of the model is written in a target version. Worked out once for each class that a file holds.
#pragma once

#include <string>
#include <vector>

#include "data-model/FcBase.h"
#include "schema/Schema.h"

namespace kelm::ifc::versionmapping {

/// One attribute of the target class.
struct Column {
    enum class Role {
        Plain,
        Derived,          ///< Written as `*`.
        RequiredName,     ///< Optional by its declaration, yet required by a rule of the class.
        PredefinedType,   ///< Falls back on USERDEFINED, since the class has a `UserType`.
        UserType,         ///< Says what a USERDEFINED object is: ElementType or its kin.
        UserDefinedUnit,  ///< Says what a USERDEFINED derived unit is.
        Essential,        ///< What the entity exists to hold or link: without it, the entity is left out.
    };

    fc::AttributeView read(const fc::FcBase& entity) const {
        return source ? source->read(entity) : fc::AttributeView();
    }

    bool hasEnumerator(std::string_view name) const { return enumeration && enumeration->pValueFromName(name); }
    bool mayReferTo(const def::schema::Entity& entity) const;

    const def::schema::Attribute* declaration = nullptr;
    const fc::Attribute* source = nullptr;  ///< Null when the model has no such attribute.
    Role role = Role::Plain;
    bool isList = false;
    bool needsDistinctNames = false;
    const def::schema::Type* definedType = nullptr;  ///< Null when the attribute is of another kind of type.
    const def::schema::DataTypeEnum* enumeration = nullptr;
    std::vector<const def::schema::Entity*> referableClasses;
};

struct ClassMapping {
    /// Maps the class of `entity`.
    ClassMapping(const fc::FcBase& entity, const def::schema::Schema& version);

    /// Null when the class has none.
    const Column* columnWithRole(Column::Role role) const;

    /// The class itself or, as a substitute, its nearest concrete supertype in the version; null when there is none.
    const def::schema::Entity* target = nullptr;
    bool isSubstitute = false;
    bool isRooted = false;
    bool isProject = false;
    bool isQuantity = false;
    bool isTable = false;
    bool isDerivedUnit = false;
    std::vector<Column> columns;
    std::vector<const fc::Attribute*> attributesWithoutColumn;
};

}  // namespace kelm::ifc::versionmapping
