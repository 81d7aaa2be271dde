/*
 * Writes instances depth first: while the attributes of an entity are being put into text, what it
 * refers to is written and numbered before it. The way down is write, numberOf, writeInstance,
 * appendColumn and the append overload for the attribute's kind, which for references goes through
 * numberIn back to numberOf. The members path, lines and members are stacks shared by all levels
 * of this recursion, so each level cuts them back to where it found them. Problems wait in the
 * ProblemList until it is known whether their entity, or a holder of it, gets a number.
 */
#include "Format/Ifc/VersionMapping/InstanceWriter.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Core/Text.h"
#include "data-model/core/kernel/FcRoot.h"
#include "data-model/resource/quantity/Quantities.h"

namespace kelm::ifc::versionmapping {
namespace {

using namespace fc::resource;
using fc::core::kernel::FcRoot;
using measure::FcValue;
using Role = Column::Role;

bool isUnset(const fc::AttributeView& view) {
    return std::holds_alternative<std::monostate>(view);
}

// The result is a view of the entity's own text, so it holds only as long as the model stays
// unchanged. It is empty when Name is unset or no text.
std::string_view nameOf(const fc::FcBase& entity) {
    const fc::AttributeView name = entity.readAttribute("Name");
    const auto* text = std::get_if<std::string_view>(&name);
    return text ? *text : std::string_view();
}

/// "MILLIMETRE * SECOND^-1".
std::string describeElements(const measure::FcDerivedUnit& unit) {
    // Prefix and name are joined without a space, so MILLI and METRE give MILLIMETRE. Null
    // elements are skipped and an exponent of 1 is not shown.
    std::string description;
    for (const auto& element : unit.Elements) {
        if (!element || !element->Unit) continue;
        if (!description.empty()) description += " * ";
        description += element->Unit->getAttributeAsString("Prefix").value_or("");
        description += element->Unit->getAttributeAsString("Name").value_or("");
        if (element->Exponent != 1) description.append("^").append(std::to_string(element->Exponent));
    }
    return description;
}

// Puts the type's name around the value, as in IFCLABEL('A'), so that a reader can tell which type
// was meant.
void appendTypedValue(std::string& out, const FcValue& value) {
    out.append(value.type()->upperName) += '(';
    step::appendValue(out, value.value());
    out += ')';
}

void appendNumber(std::string& out, std::uint32_t number) {
    out += '#';
    step::appendInteger(out, number);
}

}  // namespace

std::size_t InstanceWriter::GuidHash::operator()(const Guid& guid) const {
    // A client's ids may count up in any of their bytes.
    return std::hash<std::string_view>()({reinterpret_cast<const char*>(guid.bytes.data()), guid.bytes.size()});
}

// The tables by entity and by global id get the expected count at once; the one for mappings holds
// an entry per class and starts from 0.
InstanceWriter::InstanceWriter(const def::schema::Schema& target, step::Output& destination, io::WriteError& errors,
                               std::size_t expectedCount)
    : version(target),
      output(destination),
      problems(errors),
      mappingsByName(0),
      numbers(expectedCount),
      globalIds(expectedCount) {}

// Needs an entity on the path, since the message starts with the first one. Each caller therefore
// runs inside writeInstance.
template <class... Pieces>
void InstanceWriter::report(Effect effect, const Pieces&... problem) {
    problems.add(path, effect, text::concat(problem...));
}

void InstanceWriter::write(const fc::Reference& reference) {
    numberOf(reference, mappingOf(*reference.entity));
    // A written entity has settled its problems already. What still waits belongs to one that was
    // left out and has no holder here, so it is passed on with the number 0.
    problems.settle(0, leftOut);
}

const ClassMapping& InstanceWriter::mappingOf(const fc::FcBase& entity) {
    const char* name = entity.getEntityName();
    if (const auto* known = mappingsByName.find(name)) return **known;
    // The table and the callers up the recursion keep pointers and references to mappings; a deque
    // leaves them valid when it grows at its end.
    mappingsByName.insert(name, &mappings.emplace_back(entity, version));
    return mappings.back();
}

// Writes an entity at its first meeting and returns the remembered number later. A result of
// leftOut is remembered too, so an entity that many others share reports its problems once.
InstanceWriter::Number InstanceWriter::numberOf(const fc::Reference& reference, const ClassMapping& mapping) {
    if (reference.isOnlyOwner) return writeInstance(*reference.entity, mapping);
    if (const Number* known = numbers.find(reference.entity)) return *known;
    const Number number = writeInstance(*reference.entity, mapping);
    numbers.insert(reference.entity, number);
    return number;
}

InstanceWriter::Number InstanceWriter::numberIn(const Column& column, const fc::Reference& reference) {
    if (!reference.entity) return leftOut;
    const ClassMapping& mapping = mappingOf(*reference.entity);
    // A class without a target passes this test on purpose: writeInstance then reports the missing
    // class, which says more than a reference that does not fit. A misfit is stopped here, before
    // anything is written for its sake.
    if (!mapping.target || column.mayReferTo(*mapping.target)) return numberOf(reference, mapping);
    report(Effect::LeftOut, column.declaration->name, " cannot refer to an ", reference.entity->getEntityName(),
           "; the reference is left out");
    return leftOut;
}

// Collects the attributes at the end of lines, behind the unfinished text of the holders, and
// returns the instance's number or leftOut. The first column that fails ends the work on the
// entity. Members that were written by then stay in the file.
InstanceWriter::Number InstanceWriter::writeInstance(const fc::FcBase& entity, const ClassMapping& mapping) {
    const std::size_t lineStart = lines.size();
    const std::size_t problemsOfHolders = problems.waitingCount();
    path.push_back(&entity);

    const auto appendWithComma = [&](const Column& column) {
        const bool isKept = appendColumn(entity, mapping, column);
        lines += ',';
        return isKept;
    };
    Number number = leftOut;
    if (isWritable(entity, mapping) && std::ranges::all_of(mapping.columns, appendWithComma)) {
        checkWritten(entity, mapping);
        number = finishInstance(mapping, lineStart);
        // Settles only the problems added since this call began, including those of members that
        // were left out: a property that was dropped is reported with the number of its set.
        problems.settle(problemsOfHolders, number);
    } else {
        // Problems that say something was lost keep waiting, for the number of a holder. Those of
        // the holders themselves are not touched.
        problems.dropWrittenAsItIs(problemsOfHolders);
    }

    path.pop_back();
    lines.resize(lineStart);
    return number;
}

// The number is given only now, after the members have theirs, so a line refers to smaller numbers
// only. The collected text 'A',$, loses its last comma before it goes between the brackets; a
// class without columns has none to lose.
InstanceWriter::Number InstanceWriter::finishInstance(const ClassMapping& mapping, std::size_t lineStart) {
    std::string_view attributes = std::string_view(lines).substr(lineStart);
    if (!attributes.empty()) attributes.remove_suffix(1);  // the last comma
    numberText.clear();
    appendNumber(numberText, ++lastNumber);
    output.append(numberText, '=', mapping.target->upperName, '(', attributes, std::string_view(");\n"));
    return lastNumber;
}

// Runs before any column is read, so an entity refused here causes none of its members to be
// written. The casts rely on the flags of the mapping, which was made for the entity's class.
bool InstanceWriter::isWritable(const fc::FcBase& entity, const ClassMapping& mapping) {
    if (mapping.isRooted && static_cast<const FcRoot&>(entity).GlobalId.isNil()) {
        report(Effect::LeftOut, "it has no global id and is left out");
        return false;
    }
    if (!mapping.target) {
        report(Effect::LeftOut, version.name(), " has no concrete class for it; it is left out");
        return false;
    }
    if (mapping.isQuantity) {
        const double value = static_cast<const quantity::FcPhysicalSimpleQuantity&>(entity).getValue();
        // NaN fails the first comparison and is caught by the second test, so it is reported as
        // not finite; minus infinity is reported as negative.
        if (value < 0 || !std::isfinite(value)) {
            report(Effect::LeftOut, "its value is ", value < 0 ? "negative" : "not finite", "; it is left out");
            return false;
        }
    }
    return true;
}

// Called when all columns have succeeded, so the global ids and projects counted here are those of
// instances that do get into the file.
void InstanceWriter::checkWritten(const fc::FcBase& entity, const ClassMapping& mapping) {
    if (mapping.isSubstitute || !mapping.attributesWithoutColumn.empty()) {
        std::string lost;
        // Only attributes with a value count as lost. Without one, a class that the version knows
        // gets no report, while a substituted class is still reported as changed.
        for (const fc::Attribute* attribute : mapping.attributesWithoutColumn) {
            if (!isUnset(attribute->read(entity))) lost.append(lost.empty() ? "" : ", ").append(attribute->name);
        }
        if (mapping.isSubstitute) {
            report(Effect::Changed, version.name(), " lacks this class; it is written as ", mapping.target->name,
                   lost.empty() ? "" : ", without ", lost);
        } else if (!lost.empty()) {
            report(Effect::LeftOut, version.name(), " has no place for its ", lost);
        }
    }
    if (mapping.isRooted) {
        const Guid& id = static_cast<const FcRoot&>(entity).GlobalId;
        // The insertion fails when the id is already there, so the first holder passes and each
        // later one is reported.
        if (!globalIds.insert(id)) report(Effect::WrittenAsItIs, "the global id ", id.toIfcString(), " is used twice");
    }
    if (mapping.isProject && ++projectCount > 1) report(Effect::WrittenAsItIs, "a file may hold only one project");
    if (mapping.isTable) checkTable(static_cast<const property::FcPropertyTableValue&>(entity));
    if (mapping.isDerivedUnit) checkDerivedUnit(static_cast<const measure::FcDerivedUnit&>(entity));
}

void InstanceWriter::checkTable(const property::FcPropertyTableValue& table) {
    if (!table.DefiningValues || table.DefiningValues->empty()) return;
    // Sorted as a copy, since the model must keep its row order. Sorting brings equal values
    // together: 3, 1, 3 becomes 1, 3, 3, and the neighbours 3 and 3 are found.
    std::vector<FcValue> keys = *table.DefiningValues;
    if (table.DefinedValues && !table.DefinedValues->empty() && table.DefinedValues->size() != keys.size()) {
        report(Effect::WrittenAsItIs, "DefiningValues and DefinedValues differ in length");
    }
    std::ranges::sort(keys, std::less(), &FcValue::value);
    if (std::ranges::adjacent_find(keys, {}, &FcValue::value) != keys.end()) {
        report(Effect::WrittenAsItIs, "DefiningValues holds a value twice");
    }
}

void InstanceWriter::checkDerivedUnit(const measure::FcDerivedUnit& unit) {
    // As in the file, a null element does not count, and a repeated one counts once.
    std::set elements(unit.Elements.begin(), unit.Elements.end());
    elements.erase(nullptr);
    // One unit with the exponent 1 is just that unit again, not a derived one. A single element
    // with the exponent 2 passes.
    if (elements.size() == 1 && (*elements.begin())->Exponent == 1) {
        report(Effect::WrittenAsItIs, "its only element, ", describeElements(unit), ", has the exponent 1");
    }
}

void InstanceWriter::checkLength(const Column& column, const def::schema::Type& type, std::string_view text) {
    if (text.size() <= type.maximumLength) return;  // A character takes at least one byte.
    // The byte count above only rules out the short texts. With a maximum of 255, 200 characters
    // of two bytes each are 400 bytes and get here, but count as 200 and are not reported.
    if (const std::size_t length = step::countCharacters(text); length > type.maximumLength) {
        report(Effect::WrittenAsItIs, column.declaration->name, " has ", std::to_string(length), " characters; an ",
               type.name, " holds at most ", std::to_string(type.maximumLength));
    }
}

void InstanceWriter::checkLength(const Column& column, const FcValue& value) {
    if (const auto* text = std::get_if<std::string>(&value.value())) checkLength(column, *value.type(), *text);
}

// Reports each repeated name once, however often it occurs. Sorting by length and then by text
// puts equal names side by side: B, A, AB, A becomes A, A, B, AB. After the report on A the search
// goes on from B.
void InstanceWriter::checkNamesDiffer(const Column& column, std::span<const Member> written) {
    names.clear();
    for (const Member& member : written) names.push_back(nameOf(*member.entity));
    std::ranges::sort(names, {}, [](std::string_view name) { return std::pair(name.size(), name); });
    for (auto repeat = names.begin(); (repeat = std::adjacent_find(repeat, names.end())) != names.end();) {
        const std::string_view name = *repeat;
        report(Effect::WrittenAsItIs, column.declaration->name, " holds more than one member named '", name, "'");
        repeat = std::find_if(repeat, names.end(), [name](std::string_view other) { return other != name; });
    }
}

bool InstanceWriter::appendColumn(const fc::FcBase& entity, const ClassMapping& mapping, const Column& column) {
    if (column.role == Role::Derived) {
        lines += '*';
        return true;
    }
    const fc::AttributeView view = column.read(entity);
    if (std::visit([&](const auto& content) { return append(column, content); }, view)) return true;
    // A single reference that was never set is a mistake to report; one whose entity was left out is not.
    if (column.role == Role::Essential && (column.isList || !isUnset(view))) return false;
    if (appendStandIn(entity, mapping, column)) return true;
    if (!column.declaration->isOptional) {
        report(Effect::WrittenAsItIs, "the required attribute ", column.declaration->name, " is not set");
    }
    lines += '$';
    return true;
}

/// Appends what takes the place of an unset attribute; false when nothing does.
bool InstanceWriter::appendStandIn(const fc::FcBase& entity, const ClassMapping& mapping, const Column& column) {
    // A required name that is unset is written as an empty text instead of '$'.
    if (column.role == Role::RequiredName) return append(column, std::string_view());
    if (column.role == Role::UserDefinedUnit) {
        const auto& unit = static_cast<const measure::FcDerivedUnit&>(entity);
        return unit.UnitType == measure::FcDerivedUnitEnum::USERDEFINED && append(column, describeElements(unit));
    }
    if (column.role == Role::UserType) {
        // Belongs with append for enumerators: a predefined type that the version lacks is written
        // there as USERDEFINED, and its name is kept here as the text of the user's type.
        const Column* predefined = mapping.columnWithRole(Role::PredefinedType);
        const fc::AttributeView view = predefined ? predefined->read(entity) : fc::AttributeView();
        const auto* enumerator = std::get_if<fc::Enumerator>(&view);
        if (enumerator && !predefined->hasEnumerator(enumerator->name)) return append(column, enumerator->name);
        if (enumerator && enumerator->name == "USERDEFINED") {
            report(Effect::WrittenAsItIs, "PredefinedType is USERDEFINED but ", column.declaration->name,
                   " is not set");
        }
        return false;
    }
    // A required enumeration without a value becomes NOTDEFINED if the version's enumeration has
    // that. Otherwise appendColumn reports it and writes '$'.
    return !column.declaration->isOptional && column.hasEnumerator("NOTDEFINED") &&
           append(column, fc::Enumerator{"NOTDEFINED"});
}

bool InstanceWriter::append(const Column&, std::monostate) {
    return false;
}

bool InstanceWriter::append(const Column& column, std::string_view text) {
    if (column.definedType) checkLength(column, *column.definedType, text);
    step::appendString(lines, text);
    return true;
}

bool InstanceWriter::append(const Column&, double number) {
    step::appendReal(lines, number);
    return true;
}

bool InstanceWriter::append(const Column&, std::int64_t number) {
    step::appendInteger(lines, number);
    return true;
}

bool InstanceWriter::append(const Column& column, fc::Enumerator enumerator) {
    if (!column.hasEnumerator(enumerator.name)) {
        const bool becomesUserDefined = column.role == Role::PredefinedType;
        report(Effect::Changed, version.name(), " lacks the ", column.declaration->name, " ", enumerator.name,
               "; it is written as ", becomesUserDefined ? "USERDEFINED" : "if unset");
        if (!becomesUserDefined) return false;
        enumerator.name = "USERDEFINED";
    }
    step::appendEnumerator(lines, enumerator.name);
    return true;
}

// The compressed form of a global id consists of letters, digits, '_' and '$', so it can stand
// between quotes without escaping.
bool InstanceWriter::append(const Column&, const Guid* guid) {
    const auto characters = guid->toIfcCharacters();
    lines.append(1, '\'').append(characters.data(), characters.size()) += '\'';
    return true;
}

// Written bare, unlike an FcValue, which carries its type's name.
bool InstanceWriter::append(const Column&, const fc::SimpleValue* value) {
    step::appendValue(lines, *value);
    return true;
}

bool InstanceWriter::append(const Column& column, const FcValue* value) {
    if (value->hasValue()) {
        checkLength(column, *value);
        appendTypedValue(lines, *value);
    } else {
        report(Effect::LeftOut, column.declaration->name, " got no text that is a valid ", value->type()->name);
    }
    return value->hasValue();
}

bool InstanceWriter::append(const Column& column, std::span<const FcValue> values) {
    // Dropping only the bad elements would shift the rows of a table.
    const bool isComplete = std::ranges::all_of(values, &FcValue::hasValue);
    if (isComplete) {
        for (const FcValue& value : values) checkLength(column, value);
        step::appendList(lines, values, appendTypedValue);
    } else {
        report(Effect::LeftOut, column.declaration->name, " has an element without a value and is left out");
    }
    return isComplete;
}

bool InstanceWriter::append(const Column& column, const fc::Reference& reference) {
    // The number is fetched before anything is appended, because a reference that is left out must
    // leave lines as it was.
    const Number number = numberIn(column, reference);
    if (number != leftOut) appendNumber(lines, number);
    return number != leftOut;
}

// Writes the members first and then their numbers as a list, each number once. Members that were
// left out are skipped; when none remain, the attribute counts as unset.
bool InstanceWriter::append(const Column& column, const fc::References& references) {
    const std::size_t first = members.size();
    for (std::size_t i = 0; i < references.size; ++i) {
        const fc::Reference reference = references[i];
        // This call may come back to this method for a nested list, which pushes its members
        // behind ours and removes them again. It may also move the vector's storage, so iterators
        // are taken only after the loop.
        if (const Number number = numberIn(column, reference); number != leftOut) {
            members.push_back({reference.entity, number});
        }
    }

    // Each number up to lastNumber must be a valid index. Going to twice the number makes growth
    // rare: at 100 the table gets 201 entries and lasts up to 200. The wider type keeps the
    // doubling from overflowing.
    if (isListed.size() <= lastNumber) isListed.resize(std::size_t{lastNumber} * 2 + 1);
    const auto isRepeat = [this](const Member& member) {
        const bool wasListed = isListed[member.number];
        isListed[member.number] = true;
        return wasListed;
    };
    const auto begin = members.begin() + static_cast<std::ptrdiff_t>(first);
    // The first occurrence stays in its place, so the numbers 5, 7, 5 leave 5, 7.
    const std::span<const Member> distinct(begin, std::remove_if(begin, members.end(), isRepeat));
    // Clearing the marks of the distinct members clears all that were set, without a pass over the
    // whole table.
    for (const Member& member : distinct) isListed[member.number] = false;

    if (column.needsDistinctNames) checkNamesDiffer(column, distinct);
    if (!distinct.empty()) {
        step::appendList(lines, distinct,
                         [](std::string& out, const Member& member) { appendNumber(out, member.number); });
    }
    members.resize(first);
    return !distinct.empty();
}

}  // namespace kelm::ifc::versionmapping
