/*
 * Collects what goes wrong while instances are written and passes it on to the caller's
 * WriteError. Entries are added with a message built from the path of entities, and wait, because
 * the number they should carry is not known yet. The waiting list is used like a stack: a caller
 * remembers its length, and later settles or thins out only what came after.
 */
#include "Format/Ifc/VersionMapping/ProblemList.h"

#include <algorithm>

#include "Core/Text.h"
#include "data-model/core/kernel/Relationships.h"
#include "data-model/resource/material/Materials.h"
#include "data-model/resource/quantity/Quantities.h"

namespace kelm::ifc::versionmapping {
namespace {

using namespace fc::core::kernel;
using namespace fc::resource;

// Sets, properties and quantities get a plain word; other entities go by their class name.
std::string_view kindOf(const fc::FcBase& entity) {
    if (fc::isA<FcPropertySetDefinition>(entity) || fc::isA<material::FcMaterialProperties>(entity)) return "set";
    if (fc::isA<property::FcProperty>(entity)) return "property";
    if (fc::isA<quantity::FcPhysicalQuantity>(entity)) return "quantity";
    return entity.getEntityName();
}

std::optional<std::string> globalIdOf(const fc::FcBase& entity) {
    const auto* rooted = dynamic_cast<const FcRoot*>(&entity);
    return rooted && !rooted->GlobalId.isNil() ? std::optional(rooted->GlobalId.toIfcString()) : std::nullopt;
}

/// "IfcPumpType 'P 25' (tag 'A-1')", "property 'Reference'".
std::string describe(const fc::FcBase& entity) {
    const auto name = entity.getAttributeAsString("Name");
    const auto tag = entity.getAttributeAsString("Tag");
    std::string description(kindOf(entity));
    if (name) description += text::concat(" '", *name, "'");
    if (tag) description += text::concat(" (tag '", *tag, "')");
    // The id is a last resort, for an entity with neither name nor tag.
    if (const auto id = globalIdOf(entity); id && !name && !tag) description += text::concat(" (id ", *id, ")");
    return description;
}

/// What a user knows the start of a path by: a relation or material properties by whom they describe.
const fc::FcBase& productOf(const fc::FcBase& entity) {
    const fc::FcBase* product = nullptr;
    if (const auto* relation = dynamic_cast<const FcRelDefinesByProperties*>(&entity)) {
        // Only the first related object is named. Without one, the relation stands for itself.
        if (!relation->RelatedObjects.empty()) product = relation->RelatedObjects.front().get();
    } else if (const auto* properties = dynamic_cast<const material::FcMaterialProperties*>(&entity)) {
        product = properties->Material.get();
    }
    return product ? *product : entity;
}

}  // namespace

// For a relation, its set and a property the message reads: product, set, property, then the
// problem. The relation is passed over unless it is the last on the path and so has the problem
// itself.
void ProblemList::add(std::span<const fc::FcBase* const> path, Effect effect, std::string_view problem) {
    const fc::FcBase& product = productOf(*path.front());
    std::string message = describe(product);
    for (const fc::FcBase* entity : path) {
        const bool isPassedThrough = entity != path.back() && fc::isA<FcRelationship>(*entity);
        if (entity != &product && !isPassedThrough) message.append(", ").append(describe(*entity));
    }
    waiting.push_back({effect, message.append(": ").append(problem), globalIdOf(product), 0});
}

// Gives the entries from index keep on their instance number and hands them over. With nothing to
// pass on it returns early, so hasErrors stays as it is and no lock is taken.
void ProblemList::settle(std::size_t keep, std::uint32_t number) {
    if (waiting.size() == keep) return;
    // The target has its own mutex, which must be held for the flag and the entries alike.
    const std::lock_guard lock(errors.mutex);
    errors.hasErrors = true;
    for (io::WriteError::Entry& entry : std::span(waiting).subspan(keep)) {
        entry.number = number;
        errors.errors.push_back(std::move(entry));
    }
    waiting.resize(keep);
}

// Removes, from index keep on, the remarks about text written as it is, which mean nothing once
// the entity is left out. The other entries keep their order.
void ProblemList::dropWrittenAsItIs(std::size_t keep) {
    const auto isMoot = [](const io::WriteError::Entry& entry) { return entry.effect == Effect::WrittenAsItIs; };
    const auto first = waiting.begin() + static_cast<std::ptrdiff_t>(keep);
    waiting.erase(std::remove_if(first, waiting.end(), isMoot), waiting.end());
}

}  // namespace kelm::ifc::versionmapping
