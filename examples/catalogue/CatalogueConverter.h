#pragma once

#include <KelmProductLibrary.h>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CsvReader.h"
#include "Records.h"
#include "RowScripts.h"

namespace catalogue {

/// Makes a type product of each row. The progress callback is told the number of rows read; false ends the build.
class CatalogueConverter final : public common::Converter {
public:
    struct Counts {
        std::size_t products = 0;
        std::size_t groups = 0;
        std::size_t filteredRows = 0;
    };

    /// A record whose column the catalogue lacks goes to `log`; the problems of rows will go to `onRowProblem`. The
    /// reader and the log must outlive the converter. Throws `kelm::exception` when there is no column Category.
    CatalogueConverter(std::shared_ptr<common::config::Config> records, CsvReader& reader, bool sharing,
                       common::log::Log& log, common::ErrorCallback onRowProblem);

    const Counts& counts() const { return done; }

private:
    using Entity = kelm::ifc::def::schema::Entity;
    using Group = kelm::fc::core::kernel::FcGroup;

    // The records, with what is looked up once and not for every row.
    struct Category {
        const TypeRecord* record;
        const Entity* entity;
    };
    struct Rule {
        const TargetRecord* record;
        std::optional<std::size_t> column;  ///< No value for a script.
        bool isAttribute;
        bool isQuantity;
    };

    void convert() override;
    kelm::ifc::FileHeader createFileHeader(const std::string& fileName) override;
    std::optional<std::string> getConversionLog() override { return std::nullopt; }

    void addRule(const TargetRecord& record);
    void convertRow();
    void apply(const Rule& rule, const Entity& entity);
    std::optional<std::string> valueOf(const Rule& rule);
    Group* groupAt(std::string_view path);
    RowScripts& scripts();
    void report(const std::string& problem) const;
    void report(const std::string& problem, const common::config::ClassificationBase& record) const;
    common::ErrorCallback reporterFor(const common::config::ClassificationBase& record) const;

    CsvReader& csv;
    common::ErrorCallback onProblem;
    std::optional<std::size_t> categoryColumn;
    std::optional<std::size_t> groupColumn;
    std::map<std::string, Category, std::less<>> categories;
    std::vector<Rule> rules;
    std::vector<const FilterRecord*> filters;
    std::optional<RowScripts> scriptHost;

    std::shared_ptr<kelm::fc::core::kernel::FcTypeProduct> product;          ///< That of the current row.
    std::map<Group*, std::map<std::string, Group*, std::less<>>> subgroups;  ///< Those of null are at the top.
    Counts done;
};

}  // namespace catalogue
