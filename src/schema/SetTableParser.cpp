/*
 * Turns the records of a tab-separated table into property and quantity set definitions. A set is
 * a header record followed by its member records, and it ends at the next header or at the end of
 * the table. forEachSet finds the headers and hands out a reader at each; parseSet takes such a
 * reader and builds the set. Malformed records throw through the reader, which adds the table's
 * name and line.
 */
#include "schema/TableParsers.h"
#include "schema/TableReader.h"

namespace kelm::ifc::def {
namespace {

using namespace pset;
using namespace qto;

std::unique_ptr<TypeProperty> makePropertyType(std::string_view kind, TableReader& record) {
    if (kind == "single") return std::make_unique<TypePropertySingleValue>();
    if (kind == "enumerated") return std::make_unique<TypePropertyEnumeratedValue>();
    if (kind == "bounded") return std::make_unique<TypePropertyBoundedValue>();
    if (kind == "list") return std::make_unique<TypePropertyListValue>();
    if (kind == "reference") return std::make_unique<TypePropertyReferenceValue>();
    if (kind != "table") record.fail("'", kind, "' is no kind of property");
    auto table = std::make_unique<TypePropertyTableValue>();
    // A table record has one column more than the other kinds. The defining type comes first, and
    // addMember then reads the defined type.
    table->definingTypeName = record.nextColumn();
    return table;
}

std::unique_ptr<QuantityType> makeQuantityType(std::string_view kind, const TableReader& record) {
    if (kind == "length") return std::make_unique<QuantityTypeLength>();
    if (kind == "area") return std::make_unique<QuantityTypeArea>();
    if (kind == "volume") return std::make_unique<QuantityTypeVolume>();
    if (kind == "weight") return std::make_unique<QuantityTypeWeight>();
    if (kind == "count") return std::make_unique<QuantityTypeCount>();
    if (kind == "time") return std::make_unique<QuantityTypeTime>();
    record.fail("'", kind, "' is no kind of quantity");
}

void addMember(PropertySetDef& set, std::string_view kind, std::string_view name, TableReader& record) {
    auto property = std::make_unique<PropertyDef>(PropertyDef{std::string(name), makePropertyType(kind, record)});
    property->type->dataTypeName = record.nextColumn();
    set.properties.push_back(std::move(property));
}

void addMember(QuantitySetDef& set, std::string_view kind, std::string_view name, const TableReader& record) {
    set.quantities.push_back(
        std::make_unique<QuantityDef>(QuantityDef{std::string(name), makeQuantityType(kind, record)}));
}

bool startsSet(std::string_view kind) {
    return kind == "propertyset" || kind == "quantityset";
}

/// Reads from the set's name up to the next set.
template <class Set>
std::unique_ptr<const SetDef> readSet(TableReader& record) {
    auto set = std::make_unique<Set>();
    set->name = record.nextColumn();
    for (const std::string_view item : record.nextList()) {
        const std::size_t slash = item.find('/');
        // "IfcDoor/GATE" gives the class "IfcDoor" and the type "GATE". Without a slash the whole
        // item is the class and the type stays empty.
        const std::string_view predefinedType = slash == std::string_view::npos ? "" : item.substr(slash + 1);
        set->applicableClasses.push_back({std::string(item.substr(0, slash)), std::string(predefinedType)});
    }
    // The first expectEnd checks the header, the later ones each member once its columns are read.
    // The break skips that check, since the next header still has unread columns.
    for (record.expectEnd(); record.nextRecord(); record.expectEnd()) {
        const std::string_view kind = record.nextColumn();
        if (startsSet(kind)) break;
        addMember(*set, kind, record.nextColumn(), record);
    }
    return set;
}

}  // namespace

void forEachSet(TableReader table, const std::function<void(std::string_view, const TableReader&)>& callback) {
    for (bool isFirst = true; table.nextRecord(); isFirst = false) {
        // Reading from a copy leaves `table` at the record's first column, which parseSet reads
        // again to tell the kind of set.
        TableReader columns = table;
        if (startsSet(columns.nextColumn())) {
            callback(columns.nextColumn(), table);
        } else if (isFirst) {
            // Only the first record must be a header; later records that are not belong to the set
            // before them and are passed over.
            table.fail("expected propertyset or quantityset");
        }
    }
}

// The record must already stand on a header, since any kind but "propertyset" is read as a
// quantity set.
std::unique_ptr<const SetDef> parseSet(TableReader record) {
    return record.nextColumn() == "propertyset" ? readSet<PropertySetDef>(record) : readSet<QuantitySetDef>(record);
}

}  // namespace kelm::ifc::def
