// A registry that makes objects of one family by a key.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Core/Assert.h"
#include "Core/Exception.h"
#include "Core/TypeName.h"

namespace kelm {

/// The creator of one concrete kind of the family `Base`.
template <class Base>
class FactoryPlant {
public:
    virtual ~FactoryPlant() = default;

    /// A new default-constructed object, which the caller owns.
    virtual Base* create() const = 0;
    virtual std::shared_ptr<Base> createShared() const = 0;

    /// These two throw `kelm::exception` for a kind that cannot be copied or assigned, and `std::bad_cast` for an
    /// object of an unrelated kind.
    virtual std::unique_ptr<Base> duplicateInstance(const Base& src) const = 0;
    virtual void assignment(Base& dst, const Base& src) const = 0;

    virtual const std::type_info& typeInfo() const = 0;

    /// A new plant of the same kind, which the caller owns.
    virtual FactoryPlant* clone() const = 0;

    /// Whether `createShared` hands out one and the same object every time.
    virtual bool isSingleton() const = 0;
};

template <class Base, class Derived>
class Factory : public FactoryPlant<Base> {
public:
    Base* create() const override { return new Derived(); }

    std::shared_ptr<Base> createShared() const override { return std::make_shared<Derived>(); }

    std::unique_ptr<Base> duplicateInstance(const Base& src) const override {
        if (assert::Assert::isEnabled() && typeid(src) != typeid(Derived)) {
            static const std::string function = qualified("duplicateInstance");
            reportWrongType(function, 109);
        }
        if constexpr (std::is_copy_constructible_v<Derived>) {
            return std::make_unique<Derived>(dynamic_cast<const Derived&>(src));
        } else {
            throw exception("Factory doesn't have access to copy constructor on" + readableClassName(typeid(src)));
        }
    }

    void assignment(Base& dst, const Base& src) const override {
        if (assert::Assert::isEnabled() && (typeid(dst) != typeid(Derived) || typeid(src) != typeid(Derived))) {
            static const std::string function = qualified("assignment");
            reportWrongType(function, 115);
        }
        if constexpr (std::is_copy_assignable_v<Derived>) {
            dynamic_cast<Derived&>(dst) = dynamic_cast<const Derived&>(src);
        } else {
            throw exception("Factory doesn't have access to assign operator on" + readableClassName(typeid(src)));
        }
    }

    const std::type_info& typeInfo() const override { return typeid(Derived); }

    FactoryPlant<Base>* clone() const override { return new Factory(); }

    bool isSingleton() const override { return false; }

private:
    static std::string qualified(const char* operation) {
        return "kelm::Factory<" + readableClassName(typeid(Base)) + "," + readableClassName(typeid(Derived)) +
               ">::" + operation;
    }

    static void reportWrongType(std::string_view function, std::uint32_t line) {
        assert::Assert::addAssert(
            {0, "src is not of correct type", function, "Core/Utilities/Template/KelmFactory", line});
    }
};

/// Plants by key. The registry owns its plants. One thread fills it; then any number may read it.
template <class Key, class Base, class Map = std::map<Key, const FactoryPlant<Base>*>>
class Factories {
public:
    Factories() = default;
    Factories(Factories&& other) noexcept { plants.swap(other.plants); }
    Factories& operator=(Factories&& other) noexcept {
        plants.swap(other.plants);
        return *this;
    }
    ~Factories() {
        for (const auto& entry : plants) delete entry.second;
    }

    /// Stores a clone of `plant`, in place of the key's earlier one. A failure leaves the registry as it was.
    void registerPlant(const FactoryPlant<Base>& plant, const Key& key) {
        std::unique_ptr<const FactoryPlant<Base>> clone(plant.clone());
        const FactoryPlant<Base>*& slot = plants[key];
        delete std::exchange(slot, clone.release());
    }

    /// Throws `kelm::exception` when no plant has exactly this key.
    const FactoryPlant<Base>& factory(const Key& key) const {
        const auto found = plants.find(key);
        if (found == plants.end()) throw exception("kelm::Factories::factory: Key is not registered");
        return *found->second;
    }

    std::vector<Key> keys() const {
        std::vector<Key> result;
        result.reserve(plants.size());
        for (const auto& entry : plants) result.push_back(entry.first);
        return result;
    }

private:
    Map plants;
};

}  // namespace kelm
