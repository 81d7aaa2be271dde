// The passes that replace equal properties, quantities and sets by the first of them.
#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "Format/External/ProductLibrary/Common/ConverterCommon.h"
#include "data-model/resource/material/Materials.h"

namespace kelm::format::external::productlibrary::common {
namespace {

using namespace fc::core::kernel;
using fc::core::productextension::FcElementQuantity;
using fc::resource::material::FcMaterialProperties;
using fc::resource::property::FcSimpleProperty;

struct EntityLess {
    template <class T>
    bool operator()(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) const {
        return a && b ? a->isLessThan(*b) : !a && b;
    }
};

bool skipGlobalId(const fc::SkipAttributeParams& attribute) {
    return attribute.name == "GlobalId";
}

struct EntityLessSkipGlobalId {
    template <class T>
    bool operator()(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) const {
        return a && b ? a->isLessThanSkipAttributes(*b, skipGlobalId) : !a && b;
    }
};

/// The shared instances of one pass. Grouping them by name confines the comparisons of content to namesakes.
template <class T, class Less>
class NameIndex {
public:
    /// The sharing step: the earlier instance that equals the candidate, or null after keeping the candidate as the
    /// instance of its content. `name` views the candidate's own text.
    const std::shared_ptr<T>* findEqualOrKeep(const std::shared_ptr<T>& candidate, std::string_view name) {
        Group& group = groups[name];
        const std::size_t size = group.instances.size();
        const auto place = group.instances.insert(group.hint, candidate);
        group.hint = std::next(place);
        return group.instances.size() == size ? &*place : nullptr;
    }

private:
    struct Group {
        std::set<std::shared_ptr<T>, Less> instances;
        // Catalogues tend to be sorted, so the next candidate often belongs just after the last.
        typename std::set<std::shared_ptr<T>, Less>::const_iterator hint = instances.end();
    };

    std::map<std::string_view, Group> groups;  // a key views the name of its group's first member
};

/// Works on a copy, since the action changes the inverse set.
template <class Holder, class Action>
void forEachHolder(const fc::InverseSet<Holder>& inverse, Action action) {
    for (const auto& reference : std::vector(inverse.begin(), inverse.end())) {
        if (const auto holder = reference.lock()) action(*holder);
    }
}

template <class Holder, class Member>
void shareSlots(fc::Data& data, std::vector<std::shared_ptr<Member>> Holder::*slots) {
    NameIndex<Member, EntityLess> index;
    for (const auto& holder : data.entitiesOfType<Holder>()) {
        for (std::shared_ptr<Member>& slot : (*holder).*slots) {
            if (const auto* shared = slot ? index.findEqualOrKeep(slot, slot->Name) : nullptr) slot = *shared;
        }
    }
}

template <class Set>
void shareSetsAmongTypes(fc::Data& data) {
    NameIndex<Set, EntityLessSkipGlobalId> index;
    auto sets = data.entitiesOfType<Set>();
    // The writer leaves out a set without a global id, so that must not take the place of one that has an id.
    std::stable_partition(sets.begin(), sets.end(), [](const auto& set) { return !set->GlobalId.isNil(); });
    for (const auto& set : sets) {
        const auto* shared = set->Name ? index.findEqualOrKeep(set, *set->Name) : nullptr;
        if (!shared) continue;
        forEachHolder(set->DefinesType, [&](FcTypeObject& type) {
            type.eraseHasPropertySets(set);
            type.insertHasPropertySets(*shared);
        });
    }
}

void shareQuantitiesInElementQuantities(fc::Data& data) {
    shareSlots(data, &FcElementQuantity::Quantities);
}

void sharePropertiesInMaterialProperties(fc::Data& data) {
    shareSlots(data, &FcMaterialProperties::Properties);
}

void sharePropertySetsAmongTypes(fc::Data& data) {
    shareSetsAmongTypes<FcPropertySet>(data);
}

void shareElementQuantitiesAmongTypes(fc::Data& data) {
    shareSetsAmongTypes<FcElementQuantity>(data);
}

/// A pass starts from an up-to-date entity list and leaves one behind.
void runPass(void (*pass)(fc::Data&), fc::Data& data) {
    data.rebuildEntityList();
    pass(data);
    data.rebuildEntityList();
}

}  // namespace

void Converter::sharePropertiesInPropertySets() {
    dataModel->rebuildEntityList();
    NameIndex<FcSimpleProperty, EntityLess> index;
    for (auto& candidate : dataModel->entitiesOfKind<FcSimpleProperty>()) {
        const auto property = std::move(candidate);  // A duplicate is destroyed while it is still in the cache.
        const auto* shared = index.findEqualOrKeep(property, property->Name);
        if (!shared) continue;
        forEachHolder(property->PartOfPset, [&](FcPropertySet& set) {
            set.eraseHasProperties(property);
            set.insertHasProperties(*shared);
        });
    }
    dataModel->rebuildEntityList();
}

void Converter::shareEqualContents() {
    if (!converterSettings) return;
    if (converterSettings->shareProperties) {
        sharePropertiesInPropertySets();
        runPass(shareQuantitiesInElementQuantities, *dataModel);
        runPass(sharePropertiesInMaterialProperties, *dataModel);
    }
    if (converterSettings->sharePropertySets) {
        runPass(sharePropertySetsAmongTypes, *dataModel);
        runPass(shareElementQuantitiesAmongTypes, *dataModel);
    }
}

}  // namespace kelm::format::external::productlibrary::common
