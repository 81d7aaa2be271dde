#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "Core/Export.h"
#include "data-model/FcBase.h"

namespace kelm::fc {

/// The data model. It owns the entities added to it, and through them the properties and quantities that they hold.
/// It is used by one thread at a time.
class KELM_API Data : public std::enable_shared_from_this<Data> {
public:
    using EntityList = std::vector<std::shared_ptr<FcBase>>;

    Data() = default;
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;
    ~Data();

    /// Keeps the entity; an empty pointer is passed over. With `newGlobalId`, a rooted entity gets a new id.
    void entityAdd(std::shared_ptr<FcBase> entity, bool newGlobalId);

    template <class T>
    std::shared_ptr<T> entityCreate() {
        auto entity = std::make_shared<T>();
        entityAdd(entity, false);
        return entity;
    }

    /// Makes and adds an entity of an IFC class named in any letter case: a concrete class that has a C++ class, or
    /// any concrete type object or occurrence. Empty for every other name.
    std::shared_ptr<FcBase> entityCreate(std::string_view className);

    /// Afterwards the lists below cover every entity added, and the properties and quantities that those hold; a set
    /// must itself be added. Each list is made from the model as it stands when it is asked for, in one walk, so there
    /// is nothing to do in advance.
    void rebuildEntityList() {}

    /// The entities of exactly `T`'s IFC class, each once, in the order in which they were added; properties and
    /// quantities in the order of their holders.
    template <class T>
    std::vector<std::shared_ptr<T>> entitiesOfType() const {
        return converted<T>(rangeFromId(T::typeId));
    }

    /// The same with those of its subclasses.
    template <class T>
    std::vector<std::shared_ptr<T>> entitiesOfKind() const {
        return converted<T>(rangeFromId(T::typeId, T::lastSubtypeId));
    }

    /// What was passed to `entityAdd`, in that order.
    const EntityList& addedEntities() const { return entities; }

protected:
    EntityList rangeFromId(std::uint32_t typeId) const { return rangeFromId(typeId, typeId); }
    EntityList rangeFromId(std::uint32_t firstTypeId, std::uint32_t lastTypeId) const;

private:
    template <class T>
    static std::vector<std::shared_ptr<T>> converted(EntityList range) {
        std::vector<std::shared_ptr<T>> list;
        list.reserve(range.size());
        for (auto& entity : range) list.push_back(std::static_pointer_cast<T>(std::move(entity)));
        return list;
    }

    EntityList entities;
};

}  // namespace kelm::fc
