/*
 * Turns the rows of a catalogue into type products with groups, attributes, properties and
 * quantities. The constructor sorts the configuration's records into categories, rules and
 * filters, and looks up columns and schema entries once. convert() then takes one row at a time: a
 * row that is sound, passes the filters and has a known category becomes a product, to which the
 * rules are applied. `product` and the reader's current row are shared by these steps, so the work
 * on a row must finish before nextRow(). Problems of a row go to the callback, and the build goes
 * on.
 */
#include "CatalogueConverter.h"

#include <algorithm>
#include <utility>

#include "Platform.h"

namespace catalogue {
namespace {

// Runs before the base class is built, which takes the finished settings. One flag governs
// properties and sets alike.
std::unique_ptr<common::settings::Settings> settingsWith(bool sharing) {
    auto settings = std::make_unique<common::settings::Settings>();
    settings->shareProperties = sharing;
    settings->sharePropertySets = sharing;
    return settings;
}

/// One number, read as a property's is. The library would take "heavy" for 0, "2,5" for 2, and "850 g" for 850 of the
/// project's unit.
bool isQuantityText(std::string_view text) {
    kelm::fc::resource::measure::FcValue number;
    return number.setTypeFromString("Real") && number.setValueOnTypeFromString(text);
}

}  // namespace

// Members are built in the order of their declaration, and `csv` stands before the two columns
// that are looked up through it.
CatalogueConverter::CatalogueConverter(std::shared_ptr<common::config::Config> records, CsvReader& reader, bool sharing,
                                       common::log::Log& log, common::ErrorCallback onRowProblem)
    : Converter(settingsWith(sharing), log),
      csv(reader),
      onProblem(std::move(onRowProblem)),
      categoryColumn(csv.findColumn("Category")),
      groupColumn(csv.findColumn("Group")) {
    if (!categoryColumn) throw kelm::exception(csv.position() + ": No column 'Category' in the comma-separated header");
    configuration = std::move(records);
    for (const auto& record : configuration->records) {
        if (const auto* type = dynamic_cast<const TypeRecord*>(record.get())) {
            // emplace() keeps the first record of a category. The pointers stay valid because
            // `configuration` holds the records.
            categories.emplace(type->name, Category{type, schema().pEntityFromName(type->object.ifcClass)});
        } else if (const auto* target = dynamic_cast<const TargetRecord*>(record.get())) {
            addRule(*target);
        } else if (const auto* filter = dynamic_cast<const FilterRecord*>(record.get())) {
            filters.push_back(filter);
        }
    }
}

void CatalogueConverter::addRule(const TargetRecord& record) {
    // When the schema has no set of that name, the target is taken for an attribute of a class, as
    // with IfcRoot.Name.
    const auto* set = schema().pXmlSetFromName(record.target.owner, {});
    const bool isQuantitySet = dynamic_cast<const kelm::ifc::def::qto::QuantitySetDef*>(set) != nullptr;
    Rule rule{&record, std::nullopt, set == nullptr, isQuantitySet && !record.target.attributeToSet};
    if (dynamic_cast<const ValueRecord*>(&record)) {
        rule.column = csv.findColumn(record.source);
        // Returning here leaves the rule out, so the problem is logged once and not for every row.
        if (!rule.column) return commonLog.add(record.line, "The catalogue has no column '" + record.source + "'");
    }
    rules.push_back(rule);
}

void CatalogueConverter::convert() {
    project->Name = toUtf8(csv.path().stem());
    projectLibrary->Name = *project->Name + " product library";
    while (csv.nextRow()) {
        // Filtered and faulty rows count too. Without a callback nothing is counted, since the
        // increment is in its argument.
        if (progressCallback && !progressCallback(++progressCount)) throw kelm::exception("Cancelled");
        convertRow();
    }
}

void CatalogueConverter::convertRow() {
    // The fault comes first, since a faulty row has no cells to read. The filters come before the
    // category, so a row that they drop is not reported for an unknown one.
    if (!csv.fault().empty()) return report(csv.fault());
    const auto passes = [this](const FilterRecord* filter) { return scripts().passes(*filter, reporterFor(*filter)); };
    // Stops at the first filter that does not pass. Without filters every row passes.
    if (!std::ranges::all_of(filters, passes)) {
        ++done.filteredRows;
        return;
    }
    const auto found = categories.find(csv.cell(*categoryColumn));
    if (found == categories.end()) return report("Unknown category '" + std::string(csv.cell(*categoryColumn)) + "'");
    const Category& category = found->second;

    product = createType(category.record->object, *dataModel, kelm::Guid::generate());
    addTypeToProject(*product);
    if (Group* group = groupColumn ? groupAt(csv.cell(*groupColumn)) : nullptr) {
        group->isGroupedByConnect(*dataModel, *product, {});
    }
    for (const Rule& rule : rules) apply(rule, *category.entity);
    ++done.products;
}

void CatalogueConverter::apply(const Rule& rule, const Entity& entity) {
    // An empty cell leaves the product as it is, without a report.
    if (rule.column && csv.cell(*rule.column).empty()) return;
    // Asked only if the target applies to the product. Two pointers fit into a std::function without an allocation.
    const auto getter = [this, &rule](const auto* /*dataType*/) { return valueOf(rule); };
    updateValueStringValueCallback(*product, getter, entity, entity, rule.record->target, *dataModel, schema(),
                                   reporterFor(*rule.record));
}

// An empty text, from a cell or a script, gives no value. An attribute is tested by setting it, a
// quantity by reading it as a number, so "850 g" for a weight is reported and not passed on.
std::optional<std::string> CatalogueConverter::valueOf(const Rule& rule) {
    const TargetRecord& record = *rule.record;
    std::string text =
        rule.column ? std::string(csv.cell(*rule.column)) : scripts().textOf(record, reporterFor(record));
    if (text.empty()) return std::nullopt;

    // The writer reports a property that refused its text. Nothing would report these two.
    const bool isRefused = (rule.isAttribute && !product->setAttributeFromString(record.target.name, text)) ||
                           (rule.isQuantity && !isQuantityText(text));
    if (!isRefused) return text;
    report("'" + text + "' is no value for " + record.name, record);
    return std::nullopt;
}

/// Makes the groups that are new. Null for a path without a name.
CatalogueConverter::Group* CatalogueConverter::groupAt(std::string_view path) {
    Group* group = nullptr;
    // "Pumps//Inline" yields "Pumps", an empty name and "Inline". The empty one is skipped, so the
    // path means the same as "Pumps/Inline".
    while (!path.empty()) {
        const std::string_view name = path.substr(0, path.find('/'));
        // The last name has no slash after it: for "Inline" the minimum of 7 and 6 keeps the
        // removal within the text.
        path.remove_prefix(std::min(name.size() + 1, path.size()));
        if (name.empty()) continue;

        // Names are looked up under their parent, so "Pumps/Inline" and "Fans/Inline" lead to two
        // groups.
        auto& children = subgroups[group];
        auto child = children.find(name);
        if (child == children.end()) {
            child = children.emplace(name, &createGroup(std::string(name), group)).first;
            ++done.groups;
        }
        group = child->second;
    }
    return group;
}

/// Made on first use, so that a configuration without scripts does not pay for an engine.
RowScripts& CatalogueConverter::scripts() {
    return scriptHost ? *scriptHost : scriptHost.emplace(csv);
}

kelm::ifc::FileHeader CatalogueConverter::createFileHeader(const std::string& fileName) {
    kelm::ifc::FileHeader header;
    header.name = fileName;
    header.description = {"Product library made from " + toUtf8(csv.path().filename())};
    header.originatingSystem = "catalogue-to-ifc";
    return header;
}

void CatalogueConverter::report(const std::string& problem) const {
    // The position is that of the reader's current row, so a problem must be reported before the
    // reader moves on.
    onProblem(csv.position() + ": " + problem);
}

void CatalogueConverter::report(const std::string& problem, const common::config::ClassificationBase& record) const {
    report(problem + " (configuration line " + std::to_string(record.line) + ")");
}

common::ErrorCallback CatalogueConverter::reporterFor(const common::config::ClassificationBase& record) const {
    // The callback holds only references, so the record and this converter must outlive it.
    return [this, &record](std::string&& problem) { report(problem, record); };
}

}  // namespace catalogue
