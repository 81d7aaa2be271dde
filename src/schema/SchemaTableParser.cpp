/*
 * Turns the text of a schema table into the objects, the name table and the numbered entity list
 * of a schema. A first reading makes an object for each declaration, and a second fills these in,
 * matching them by position. Then types defined by other types inherit data type and limits, and a
 * walk through the subtype tree hands out type ids. The steps depend on each other's results, so
 * their order is fixed. Errors are reported through the record at which they arise.
 */
#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

#include "Core/Text.h"
#include "schema/TableParsers.h"
#include "schema/TableReader.h"

namespace kelm::ifc::def {
namespace {

using namespace schema;
using Kind = DataTypeBase::Kind;

// These become the first objects of each schema. A table refers to them by these names, as it does
// to its own declarations.
constexpr std::array<std::pair<std::string_view, Kind>, 7> simpleDataTypes{{{"REAL", Kind::Real},
                                                                            {"NUMBER", Kind::Number},
                                                                            {"INTEGER", Kind::Integer},
                                                                            {"STRING", Kind::String},
                                                                            {"BOOLEAN", Kind::Boolean},
                                                                            {"LOGICAL", Kind::Logical},
                                                                            {"BINARY", Kind::Binary}}};

template <class Number>
Number parseNumber(std::string_view text, const TableReader& record) {
    const auto number = text::toNumber<Number>(text);
    if (!number) record.fail("'", text, "' is no number");
    return *number;
}

// "<=5" gives an inclusive upper limit of 5, and ">0" a lower limit of 0 that excludes 0 itself.
// An empty text fails the first test, so front() has a character to read.
Type::Limit parseLimit(std::string_view text, const TableReader& record) {
    if (!text.starts_with('<') && !text.starts_with('>')) record.fail("'", text, "' is no limit");
    const bool isInclusive = text.substr(1).starts_with('=');
    return {parseNumber<double>(text.substr(isInclusive ? 2 : 1), record), text.front() == '<', isInclusive};
}

/// A name may be used above its declaration, so the table is read twice: for the names, then for the rest.
class SchemaTableParser {
public:
    // Works only on a temporary parser, because it moves the result out and leaves the parser used
    // up.
    ParsedSchema parse(const TableReader& table) && {
        for (const auto& [name, kind] : simpleDataTypes) addName(make<DataTypeBase>(name, kind), table);
        for (TableReader record = table; record.nextRecord();) declare(record);
        // expectEnd() runs after each define(), so columns left over in a record are an error.
        // Both loops advance a copy, which lets the second start from the top again.
        for (TableReader record = table; record.nextRecord(); record.expectEnd()) define(record);
        // Has to wait until the second reading is complete, since a type may be defined by one
        // that comes later in the table.
        for (const Alias& alias : aliases) resolve(alias);
        numberSubtypesOf(nullptr);
        return std::move(result);
    }

private:
    /// A type that is defined by another.
    struct Alias {
        Type* type;
        const Type* base;
        // Kept so that an error found after the second reading can still be reported at the type's
        // own record.
        TableReader record;
    };

    template <class T, class... Arguments>
    T& make(Arguments... arguments) {
        // Objects live on the heap, so references to them stay valid while the vector grows.
        return static_cast<T&>(*result.objects.emplace_back(std::make_unique<T>(arguments...)));
    }

    // Names that differ only in letter case count as the same here, although objectNamed() demands
    // the exact spelling. Aggregates and enumerator lists never come through here, so they cannot
    // be found by name.
    void addName(const ObjectBase& object, const TableReader& record) {
        if (result.objectsByName.findIf(object.name, text::equalsIgnoringCase)) {
            record.fail(object.name, " is declared twice");
        }
        result.objectsByName.insert(object);
        result.namedObjects.push_back(&object);
    }

    // Makes empty objects only. Attribute records and unknown kinds pass without effect; define()
    // deals with them.
    void declare(TableReader& record) {
        const std::string_view kind = record.nextColumn();
        if (kind == "entity") addName(make<Entity>(record.nextColumn()), record);
        if (kind == "type" || kind == "enum") addName(make<Type>(record.nextColumn()), record);
        if (kind == "select") addName(make<Select>(record.nextColumn()), record);
    }

    void define(TableReader& record) {
        const std::string_view kind = record.nextColumn();
        const std::string_view name = record.nextColumn();
        // Attribute records have no object from the first reading, so they must not reach
        // nextDeclared(), which would shift all later matches.
        if (kind == "required" || kind == "optional" || kind == "derived") return defineAttribute(kind, name, record);
        if (kind == "entity") return defineEntity(nextDeclared<Entity>(), record);
        if (kind == "type") return defineType(nextDeclared<Type>(), record);
        if (kind == "enum") return defineEnumeration(nextDeclared<Type>(), record);
        if (kind == "select") return defineSelect(nextDeclared<Select>(), record);
        record.fail("unknown record '", kind, "'");
    }

    /// The second reading meets the declarations in the order in which the first made their objects.
    template <class T>
    T& nextDeclared() {
        // The cast is unchecked: declare() and define() must treat the same kinds as declarations
        // and agree on their classes. With seven simple types at 0 to 6, the first declaration is
        // at 7. Objects made during the second reading are appended behind all declarations and do
        // not disturb the count.
        return static_cast<T&>(*result.objects[definedCount++]);
    }

    void defineEntity(Entity& entity, TableReader& record) {
        if (const std::string_view supertype = record.nextColumn(); supertype != "-") {
            const auto* base = dynamic_cast<const Entity*>(&objectNamed(supertype, record));
            // Rejects names that are no entity, and cycles. If A is already under B, then a record
            // placing B under A fails, because A's chain leads to B. An entity under itself fails
            // likewise. Without this, walks up the supertypes might never end.
            if (!base || base->isSubtypeOf(entity)) record.fail(supertype, " cannot be a supertype of ", entity.name);
            entity.supertype = base;
        }
        const std::string_view usage = record.nextColumn();
        if (usage != "abstract" && usage != "concrete") record.fail("expected abstract or concrete");
        entity.isAbstract = usage == "abstract";
        entity.qualifiedArea = record.nextColumn();
        // Roots are filed under null, which is where numberSubtypesOf() starts.
        subtypes[entity.supertype].push_back(&entity);
        // The attribute records that follow belong to this entity until the next entity record.
        currentEntity = &entity;
    }

    void defineAttribute(std::string_view kind, std::string_view name, TableReader& record) {
        if (!currentEntity) record.fail("an attribute without an entity");
        if (kind == "derived") {
            currentEntity->derivedAttributes.emplace_back(name);
            return;
        }
        Attribute attribute{std::string(name), nameHash(name), kind == "optional", {}};
        // A "-" leaves `types` empty, so pType() returns null for this attribute.
        if (const std::string_view type = record.nextColumn(); type != "-") {
            attribute.types.push_back(&parseType(type, record));
        }
        currentEntity->attributes.push_back(std::move(attribute));
    }

    void defineType(Type& type, TableReader& record) {
        std::string_view definition = record.nextColumn();
        // "STRING(255)" has its bracket at 6 and 11 characters, so the three from position 7 on
        // give a maximum length of 255, and "STRING" remains as the definition.
        if (const std::size_t open = definition.find('('); open != definition.npos && definition.ends_with(')')) {
            type.maximumLength =
                parseNumber<std::size_t>(definition.substr(open + 1, definition.size() - open - 2), record);
            definition = definition.substr(0, open);
        }
        const ObjectBase& underlying = parseType(definition, record);
        for (const std::string_view limit : record.nextList()) type.limits.push_back(parseLimit(limit, record));
        type.dataType = dynamic_cast<const DataTypeBase*>(&underlying);
        // Simple types and aggregates are final at once. Another defined type may not have its own
        // data type yet, so that case is put off to resolve().
        if (type.dataType) return;
        const auto* base = dynamic_cast<const Type*>(&underlying);
        if (!base) record.fail(underlying.name, " is no type");
        aliases.push_back({&type, base, record});
    }

    void defineEnumeration(Type& type, TableReader& record) {
        auto& enumeration = make<DataTypeEnum>();
        const std::vector<std::string_view> values = record.nextList();
        enumeration.values = std::vector<std::string>(values.begin(), values.end());
        type.dataType = &enumeration;
    }

    void defineSelect(Select& select, TableReader& record) {
        // Members are kept as declared: a select within a select is not expanded.
        for (const std::string_view member : record.nextList()) select.members.push_back(&objectNamed(member, record));
    }

    const ObjectBase& objectNamed(std::string_view name, const TableReader& record) const {
        const ObjectBase* object = result.objectsByName.find(name);
        if (!object) record.fail(name, " is not declared");
        return *object;
    }

    /// A name, or an aggregate such as "LIST[1:?] IfcLabel".
    const ObjectBase& parseType(std::string_view text, const TableReader& record) {
        const std::size_t open = text.find('[');
        if (open == std::string_view::npos) return objectNamed(text, record);
        const std::size_t colon = text.find(':', open);
        // When there is no colon, this search starts at npos and fails too, so one test covers
        // both.
        const std::size_t close = text.find("] ", colon);
        if (close == std::string_view::npos) record.fail("'", text, "' is no aggregate");

        auto& aggregate = make<DataTypeAggregate>(text.substr(0, open));
        // In "LIST[1:?] IfcLabel" the bracket is at 4, the colon at 6 and the close at 8: the
        // minimum is "1", the "?" keeps the maximum at SIZE_MAX, and the element is read from
        // position 10.
        aggregate.minimumSize = parseNumber<std::size_t>(text.substr(open + 1, colon - open - 1), record);
        if (const std::string_view upper = text.substr(colon + 1, close - colon - 1); upper != "?") {
            aggregate.maximumSize = parseNumber<std::size_t>(upper, record);
        }
        if (aggregate.name == "ARRAY") {  // Its bounds are its first and last index.
            // ARRAY[0:2] has the indexes 0, 1 and 2, so both sizes become 2 - 0 + 1 = 3.
            aggregate.minimumSize = aggregate.maximumSize = aggregate.maximumSize - aggregate.minimumSize + 1;
        }
        // The element may be an aggregate again, which this call parses in the same way.
        aggregate.element = &parseType(text.substr(close + 2), record);
        return aggregate;
    }

    void resolve(const Alias& alias, std::size_t depth = 0) {
        if (alias.type->dataType) return;
        // A chain without repetition cannot be longer than the list of aliases, so a greater depth
        // proves a cycle.
        if (depth > aliases.size()) alias.record.fail(alias.type->name, " is defined by itself");
        // The base goes first, so that what is copied from it below already includes its own
        // inheritance. The search always succeeds: a type without a data type after the second
        // reading is in `aliases`.
        if (!alias.base->dataType) resolve(*std::ranges::find(aliases, alias.base, &Alias::type), depth + 1);
        alias.type->dataType = alias.base->dataType;
        // Limits add up, since admits() requires all of them, while of two lengths the smaller
        // wins: 64 on a base of 255 stays 64, and SIZE_MAX gives way to any length.
        alias.type->limits.insert(alias.type->limits.end(), alias.base->limits.begin(), alias.base->limits.end());
        alias.type->maximumLength = std::min(alias.type->maximumLength, alias.base->maximumLength);
    }

    // Numbers depth first, so that an entity and its descendants form one unbroken range. A root A
    // with the subtypes B and C gets 1 to 3, B gets 2 to 2 and C gets 3 to 3. Sorting siblings by
    // name makes the ids independent of the order of the table.
    void numberSubtypesOf(const Entity* supertype) {
        const auto found = subtypes.find(supertype);
        if (found == subtypes.end()) return;
        std::ranges::sort(found->second, {}, &Entity::upperName);
        for (Entity* entity : found->second) {
            result.entitiesById.push_back(entity);
            // Taken after the push, so ids start at 1 and an entity stands at index typeId - 1.
            entity->typeId = static_cast<std::uint32_t>(result.entitiesById.size());
            numberSubtypesOf(entity);
            entity->lastSubtypeId = static_cast<std::uint32_t>(result.entitiesById.size());
        }
    }

    ParsedSchema result;
    // Starts behind the simple types, which parse() adds before it reads any record.
    std::size_t definedCount = simpleDataTypes.size();
    Entity* currentEntity = nullptr;
    std::vector<Alias> aliases;
    std::unordered_map<const Entity*, std::vector<Entity*>> subtypes;
};

}  // namespace

ParsedSchema parseSchemaTable(std::string_view schemaName, std::string_view table) {
    // For the schema "IFC4" the reader is given the name "IFC4.schema".
    const std::string tableName = text::concat(schemaName, ".schema");
    return SchemaTableParser().parse(TableReader(tableName, table));
}

}  // namespace kelm::ifc::def
