#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Export.h"
#include "Core/NameKey.h"
#include "data-model/Attribute.h"
#include "data-model/Reflection.h"

namespace kelm::fc {

class Data;
class FcBase;

class KELM_API FcVisitorBase {
public:
    virtual ~FcVisitorBase() = default;
    virtual void visit(const FcBase& entity) = 0;
};

class KELM_API FcVisitorBaseNonConst {
public:
    virtual ~FcVisitorBaseNonConst() = default;
    virtual void visit(FcBase& entity) = 0;
};

struct FcCopySettings {
    bool keepGlobalId = false;  ///< Otherwise the copy of a rooted entity gets a new one.
};

/// The entities that refer to this one. They are not kept alive, so an element may have expired; the order carries
/// no meaning.
template <class T>
using InverseSet = std::set<std::weak_ptr<T>, std::owner_less<>>;

/// The base of every IFC entity. Make entities with `Data::entityCreate` or `std::make_shared`: linking one to others
/// needs its owner. Forward attributes own what they refer to, inverse attributes do not. An entity is used by one
/// thread at a time, as its data model is.
///
/// The operations on attributes all work from `attributes()`. An unknown name or id gives false or an empty result.
class KELM_API FcBase : public std::enable_shared_from_this<FcBase>, public generate::ObjectInterface {
public:
    using PropertyId = object::PropertyId;
    using LocalValue = details::LocalValueBase<std::shared_ptr<FcBase>>;
    using EntityCallback = std::function<void(const std::shared_ptr<FcBase>&, const PropertyId&)>;

    FcBase() = default;
    FcBase(const FcBase&) = delete;
    FcBase& operator=(const FcBase&) = delete;
    ~FcBase() override;

    /// The texts are constants.
    virtual const char* getEntityNameUpper() const = 0;
    virtual const char* getEntityName() const = 0;
    virtual NameKey getEntityNameUpperKey() const = 0;
    virtual NameKey getEntityNameKey() const = 0;
    virtual const char* getSchemaArea() const = 0;
    virtual const char* getQualifiedSchemaArea() const = 0;

    /// A class and its descendants have the ids from the first of these to the second.
    virtual std::uint32_t getTypeId() const = 0;
    virtual std::uint32_t getLastSubtypeId() const = 0;

    virtual void accept(FcVisitorBaseNonConst& visitor);
    virtual void accept(FcVisitorBase& visitor) const;

    /// A new entity, in no data model, that refers to the same entities as this one: the copy of a type shares its
    /// sets, and so their values, with the original. Empty for an abstract class.
    std::shared_ptr<FcBase> copy(FcCopySettings settings = {}) const;

protected:
    virtual std::shared_ptr<FcBase> doAllocateCopy() const;
    virtual void doAssign(const FcBase& source, FcCopySettings& settings);

public:
    /// False, and no change, when the attribute does not take the text. docs/reference.md lists the text forms.
    virtual bool setAttributeFromString(const std::string& name, const std::string& value);

    /// No value for an attribute that is unset or refers to entities.
    virtual std::optional<std::string> getAttributeAsString(const std::string& name) const;

    /// A number converted from the entity's own unit, or else from that of the first project of `data`, to the
    /// coherent SI unit (metre, kilogram, kelvin). Without such a unit the number is taken to be in it already.
    virtual std::optional<double> getAttributeAsSiUnit(const Data& data, const std::string& name) const;

    /// The forward attributes of the entity's class; none here.
    virtual const AttributeList& attributes() const;

    virtual void clearInverseAttributes();

    /// Calls back for every entity that an attribute refers to; if `recursive`, also for those that they refer to.
    virtual void forEachEntity(const EntityCallback& callback, bool recursive);

    virtual LocalValue getLocalValue(const PropertyId& id);
    /// `std::monostate` unsets an optional attribute.
    virtual bool setLocalValue(LocalValue value, const PropertyId& id);
    virtual bool isOptional(const PropertyId& id) const;
    virtual bool hasQuantityPresentationLocal(const PropertyId& id) const;
    virtual std::unique_ptr<unit::QuantityPresentationBase> createQuantityPresentationLocal(const PropertyId& id) const;
    virtual std::string getPropertyName(const PropertyId& id) const;
    /// As the schema declares it: "optional IfcLabel".
    virtual std::string getPropertyDescription(const PropertyId& id) const;
    virtual std::vector<std::shared_ptr<Property>> getLocalProperties() const;
    virtual bool hasEnumeratedValues(const PropertyId& id) const;
    virtual std::vector<std::string> getEnumeratedValues(const PropertyId& id) const;

    /// Null when the class has no attribute of exactly that name.
    const Attribute* findAttribute(std::string_view name) const;

    /// `std::monostate` also when the class has no such attribute.
    AttributeView readAttribute(std::string_view name) const;

    static const AttributeList& classAttributes();

protected:
    /// Copies every attribute of `source`, which is of this entity's class.
    void assignAttributes(const FcBase& source, const FcCopySettings& settings);
};

/// Whether the entity's IFC class is `T`'s or descends from it.
template <class T>
bool isA(const FcBase& entity) {
    const std::uint32_t id = entity.getTypeId();
    return id >= T::typeId && id <= T::lastSubtypeId;
}

/// A weak reference to the entity; empty when no shared pointer owns it.
template <class T>
std::weak_ptr<T> weakReferenceTo(T& entity) {
    return std::static_pointer_cast<T>(entity.weak_from_this().lock());
}

}  // namespace kelm::fc
