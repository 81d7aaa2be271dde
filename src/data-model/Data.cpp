/*
 * Keeps the entities of a model in the order they were added and finds them again by type id.
 * Everything comes in through `entityAdd`, also what `entityCreate` makes. Each query runs a new
 * `RangeCollector` over the list, which also looks into property sets, element quantities and
 * material properties for their members. The lists returned share ownership of their entities with
 * the model.
 */
#include "data-model/Data.h"

#include "data-model/EntityFactory.h"
#include "data-model/FlatMap.h"
#include "data-model/core/productextension/FcElementQuantity.h"
#include "data-model/resource/material/Materials.h"

namespace kelm::fc {
namespace {

using core::kernel::FcPropertySet;
using core::kernel::FcRoot;
using core::productextension::FcElementQuantity;
using resource::material::FcMaterialProperties;
using resource::property::FcProperty;
using resource::quantity::FcPhysicalQuantity;

/// Gathers the entities of an interval of type ids, each once.
class RangeCollector {
public:
    RangeCollector(std::uint32_t firstTypeId, std::uint32_t lastTypeId) : first(firstTypeId), last(lastTypeId) {}

    // Moves the result out, so a collector serves for one call only, which the `&&` makes visible.
    Data::EntityList collect(const Data::EntityList& added) && {
        for (const auto& entity : added) {
            const std::uint32_t id = entity->getTypeId();
            // A holder is opened only if the interval can include its members, so a query for
            // other classes does not walk through the properties.
            const bool holdsWanted =
                (id == FcElementQuantity::typeId && overlaps<FcPhysicalQuantity>()) ||
                ((id == FcPropertySet::typeId || id == FcMaterialProperties::typeId) && overlaps<FcProperty>());
            // The visit is checked last because it may make an entry in the table. An entity added
            // twice is passed over the second time, together with its members.
            if ((!contains(id) && !holdsWanted) || !isFirstVisit(entity)) continue;
            if (contains(id)) found.push_back(entity);
            if (holdsWanted) collectMembers(*entity, id);
        }
        return std::move(found);
    }

private:
    bool contains(std::uint32_t id) const { return id >= first && id <= last; }

    template <class T>
    bool overlaps() const {
        // Two closed intervals overlap when each starts no later than the other ends: 10 to 12 and
        // 12 to 20 do, by the one id 12.
        return first <= T::lastSubtypeId && last >= T::typeId;
    }

    /// An entity with a single owner cannot be met twice, which spares nearly all properties the table.
    template <class T>
    bool isFirstVisit(const std::shared_ptr<T>& entity) {
        // The parameter has to stay a reference: a copy would raise the count to at least two and
        // send every entity to the table.
        return entity.use_count() == 1 || visited.insert(entity.get());
    }

    // The casts rely on `id` being the holder's own type id. Members may be null and are then
    // passed over.
    void collectMembers(const FcBase& holder, std::uint32_t id) {
        const auto collectAll = [this](const auto& members) {
            for (const auto& member : members) {
                if (member && contains(member->getTypeId()) && isFirstVisit(member)) found.push_back(member);
            }
        };
        if (id == FcPropertySet::typeId) collectAll(static_cast<const FcPropertySet&>(holder).getProperties());
        if (id == FcElementQuantity::typeId) collectAll(static_cast<const FcElementQuantity&>(holder).Quantities);
        if (id == FcMaterialProperties::typeId) collectAll(static_cast<const FcMaterialProperties&>(holder).Properties);
    }

    std::uint32_t first;
    std::uint32_t last;
    FlatMap<const FcBase*, std::monostate> visited{0};
    Data::EntityList found;
};

}  // namespace

Data::~Data() = default;

void Data::entityAdd(std::shared_ptr<FcBase> entity, bool newGlobalId) {
    if (!entity) return;
    if (isA<FcRoot>(*entity)) {
        auto& rooted = static_cast<FcRoot&>(*entity);
        // A weak pointer, so that the model and its entities do not keep each other alive. It is
        // empty if no `shared_ptr` owns the model.
        rooted.model = weak_from_this();
        if (newGlobalId) rooted.GlobalId = Guid::generate();
    }
    entities.push_back(std::move(entity));
}

std::shared_ptr<FcBase> Data::entityCreate(std::string_view className) {
    std::shared_ptr<FcBase> entity = makeEntityOfClass(className);
    // An unknown name gives an empty pointer, which `entityAdd` ignores and the caller gets back.
    entityAdd(entity, false);
    return entity;
}

Data::EntityList Data::rangeFromId(std::uint32_t firstTypeId, std::uint32_t lastTypeId) const {
    return RangeCollector(firstTypeId, lastTypeId).collect(entities);
}

}  // namespace kelm::fc
