/*
 * Stores the text from a getter as a quantity's number or as one of its attributes.
 * setValueOnQuantity asks the getter first and then lets withQuantity find or make the quantity of
 * the defined kind, so a missing text adds nothing to the set. On the number path the text goes
 * through leadingNumber, and the store overload for the field's type writes the result.
 */
#include <array>
#include <cstdio>
#include <cstdlib>

#include "Core/ExactCast.h"
#include "Format/External/ProductLibrary/Common/ConverterCommon.h"

namespace kelm::format::external::productlibrary::common {
namespace {

using namespace ifc::def::qto;
using namespace fc::resource::quantity;
using fc::core::productextension::FcElementQuantity;

template <class T>
std::shared_ptr<T> getOrCreateQuantity(FcElementQuantity& holder, const std::string& name) {
    for (const auto& quantity : holder.Quantities) {
        // Empty entries are passed over, and the search goes on past a quantity that has the name
        // but another class. Only when no entry fits both is a new one added.
        if (!quantity || quantity->Name != name) continue;
        if (auto found = std::dynamic_pointer_cast<T>(quantity)) return found;
    }
    auto quantity = std::make_shared<T>();
    quantity->Name = name;
    holder.Quantities.push_back(quantity);
    return quantity;
}

/// Finds or makes the quantity of the definition's kind and calls `action` with it and its value field. False for any
/// other kind than the six.
template <class Action>
bool withQuantity(FcElementQuantity& holder, const QuantityDef& definition, Action action) {
    // T and Number are both deduced from the member pointer, so the class that is made and the
    // field that is filled cannot disagree.
    const auto attempt = [&]<class T, class Number>(const QuantityType* kind, Number T::*value) {
        if (!kind) return false;
        const auto quantity = getOrCreateQuantity<T>(holder, definition.name);
        action(*quantity, (*quantity).*value);
        return true;
    };
    const QuantityType* type = definition.type.get();
    return attempt(exactCast<QuantityTypeLength>(type), &FcQuantityLength::LengthValue) ||
           attempt(exactCast<QuantityTypeWeight>(type), &FcQuantityWeight::WeightValue) ||
           attempt(exactCast<QuantityTypeArea>(type), &FcQuantityArea::AreaValue) ||
           attempt(exactCast<QuantityTypeCount>(type), &FcQuantityCount::CountValue) ||
           attempt(exactCast<QuantityTypeTime>(type), &FcQuantityTime::TimeValue) ||
           attempt(exactCast<QuantityTypeVolume>(type), &FcQuantityVolume::VolumeValue);
}

/// Found by printing a number, since localeconv is not safe across threads.
std::string localeDecimalSeparator() {
    std::array<char, 16> half{};
    std::snprintf(half.data(), half.size(), "%.1f", 0.5);
    // The text is "0", the separator and "5", so cutting one character from each end leaves the
    // separator, even one of several bytes. "0,5" gives ",".
    const std::string_view text = half.data();
    return std::string(text.substr(1, text.size() - 2));
}

/// As atof, except that a point is a decimal separator under every locale.
double leadingNumber(std::string text) {
    // Only the first point is replaced, because strtod reads no further than one decimal
    // separator. Under a comma locale "12.5 m" becomes "12,5 m" and is read as 12.5.
    if (const std::size_t point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, localeDecimalSeparator());
    }
    return std::strtod(text.c_str(), nullptr);
}

void store(double& field, double number) {
    field = number;
}

// Chosen by the type of the field, so the generic action in setValueOnQuantity needs no case for
// whole numbers; they go through toCount.
void store(std::int64_t& field, double number) {
    field = toCount(number);
}

}  // namespace

void Converter::setValueOnQuantity(FcElementQuantity& quantities, const ifc::def::SchemaPset& schema,
                                   const QuantityDef* definition, const config::AttributeOrProperty& reference,
                                   ValueGetter getter, ErrorCallback onError) {
    if (!definition || !definition->type) return;

    if (reference.attributeToSet) {
        const auto text = getter(nullptr);
        if (!text) return;
        const bool isKnownKind = withQuantity(quantities, *definition, [&](FcPhysicalQuantity& quantity, auto&) {
            if (!quantity.setAttributeFromString(*reference.attributeToSet, *text)) {
                onError("Not able to set value on quantity: " + definition->name);
            }
        });
        // False means an unknown kind, not a refused text, so this message and the one in the
        // action never both go out.
        if (!isKnownKind) onError("Unknown quantity type: " + definition->name);
        return;
    }

    // Needed only to tell the getter a data type. Any class derived from QuantityTypeSimple will
    // do here, whereas withQuantity asks for the exact class.
    const auto* simple = dynamic_cast<const QuantityTypeSimple*>(definition->type.get());
    auto text = getValue(simple ? schema.pObjectFromName(simple->valueTypeName()) : nullptr, std::move(getter));
    if (!text) return;
    const double number = leadingNumber(std::move(*text));
    withQuantity(quantities, *definition, [number](FcPhysicalQuantity&, auto& value) { store(value, number); });
}

}  // namespace kelm::format::external::productlibrary::common
