/*
 * Finds the unit that an attribute's number is measured in and converts the number to SI. The unit
 * comes from the entity's own `Unit` if that refers to an entity, or else from the project's unit
 * assignment, which is searched by the unit type derived from the name of the measure. A number
 * for which no unit is found is returned unchanged.
 */
#include "data-model/SiConversion.h"

#include <algorithm>
#include <cmath>

#include "data-model/Data.h"
#include "data-model/SchemaEntity.h"
#include "data-model/core/kernel/Objects.h"

namespace kelm::fc {
namespace {

using namespace resource::measure;

/// The standard names nearly every unit type after its measure: IFCPOSITIVELENGTHMEASURE is in a LENGTHUNIT.
std::optional<std::string> unitTypeOfMeasure(std::string_view measure) {
    // Expects upper case. IFCPOSITIVELENGTHMEASURE loses MEASURE, then IFC, then POSITIVE, and the
    // remaining LENGTH becomes LENGTHUNIT.
    constexpr std::string_view suffix = "MEASURE";
    if (!measure.ends_with(suffix)) return std::nullopt;
    measure.remove_suffix(suffix.size());
    // The order matters: POSITIVE and NONNEGATIVE are at the front only once IFC is gone.
    for (const std::string_view prefix : {"IFC", "POSITIVE", "NONNEGATIVE"}) {
        if (measure.starts_with(prefix)) measure.remove_prefix(prefix.size());
    }
    if (measure == "THERMALCONDUCTIVITY") measure = "THERMALCONDUCTANCE";
    if (measure == "SECTIONALAREAINTEGRAL") measure = "SECTIONAREAINTEGRAL";

    std::string unitType = std::string(measure) + "UNIT";
    // Sorts out measures without a unit: IFCRATIOMEASURE leads to RATIOUNIT, which neither
    // enumeration has.
    if (FcUnitEnum::enumFromName(unitType.c_str()) || FcDerivedUnitEnum::enumFromName(unitType.c_str()))
        return unitType;
    return std::nullopt;
}

template <class... Ts>
std::optional<double> numberIn(const std::variant<Ts...>& value) {
    if (const auto* real = std::get_if<double>(&value)) return *real;
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return static_cast<double>(*integer);
    return std::nullopt;
}

// A number can come wrapped in a typed value, behind a pointer to a schema entity's slot, or
// directly in the view.
std::optional<double> numberOf(const AttributeView& view) {
    if (const auto* value = std::get_if<const FcValue*>(&view)) return numberIn((*value)->value());
    if (const auto* value = std::get_if<const SimpleValue*>(&view)) return numberIn(**value);
    return numberIn(view);
}

// The first project counts, and in it the first unit of the wanted type. The result is null
// without a project, an assignment or a unit type, and owns nothing: the model has to keep the
// unit alive.
const FcBase* unitOfProject(const Data& data, const std::optional<std::string>& unitType) {
    using core::kernel::FcProject;
    const Data::EntityList& entities = data.addedEntities();
    const auto project = std::ranges::find_if(entities, [](const auto& entity) { return isA<FcProject>(*entity); });
    const auto assignment = project == entities.end() ? nullptr : static_cast<FcProject&>(**project).UnitsInContext;
    if (!unitType || !assignment) return nullptr;
    for (const FcUnit& unit : assignment->Units) {
        if (unit.entity() && unit.entity()->getAttributeAsString("UnitType") == unitType) return unit.entity().get();
    }
    return nullptr;
}

// A null unit fails both casts and leaves the number as it is. With a factor of 0.001 and no
// offset, 2500 becomes 2.5.
double toSiUnit(double number, const FcBase* unit) {
    if (const auto* named = dynamic_cast<const FcSIUnit*>(unit)) {
        return number * named->getSiConversionFactor() + named->getSiConversionOffset();
    }
    if (const auto* derived = dynamic_cast<const FcDerivedUnit*>(unit)) {
        for (const auto& element : derived->Elements) {
            const auto* named = element ? dynamic_cast<const FcSIUnit*>(element->Unit.get()) : nullptr;
            // Each element scales by its factor to the power of its exponent: a factor of 0.001
            // with exponent 2 turns 5 into 0.000005. An offset has no meaning within a product and
            // is left out.
            if (named) number *= std::pow(named->getSiConversionFactor(), static_cast<double>(element->Exponent));
        }
    }
    return number;
}

}  // namespace

std::optional<std::string> unitTypeOfAttribute(const FcBase& entity, std::string_view attributeName) {
    const AttributeView view = entity.readAttribute(attributeName);
    // A typed value names its own measure, which is more exact than the declared type of an
    // attribute that admits several.
    if (const auto* value = std::get_if<const FcValue*>(&view)) return unitTypeOfMeasure((*value)->type()->upperName);
    const ifc::def::schema::Attribute* declaration = declarationOf(entity, attributeName);
    return declaration ? unitTypeOfMeasure(declaration->pType()->upperName) : std::nullopt;
}

std::optional<double> attributeInSiUnit(const Data& data, const FcBase& entity, std::string_view attributeName) {
    const std::optional<double> number = numberOf(entity.readAttribute(attributeName));
    // The Unit of a derived unit's element is what its Exponent applies to, not what that is measured in.
    if (!number || isA<FcDerivedUnitElement>(entity)) return number;
    const AttributeView ownUnit = entity.readAttribute("Unit");
    // The entity's own unit goes before the project's even if `toSiUnit` has no conversion for it;
    // the number then stays unchanged.
    if (const auto* unit = std::get_if<Reference>(&ownUnit)) return toSiUnit(*number, unit->entity);
    return toSiUnit(*number, unitOfProject(data, unitTypeOfAttribute(entity, attributeName)));
}

}  // namespace kelm::fc
