#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Export.h"
#include "Format/External/ProductLibrary/Common/Config/ConfigClassificationBase.h"
#include "data-model/Data.h"
#include "data-model/resource/measure/Units.h"

namespace kelm::format::external::productlibrary::common::config {

/// "UNIT;type;prefix...;": an SI unit, or one of the derived units whose composition the library knows.
///
/// Two kinds of record are accepted with no more than an assertion report: a derived unit of unknown composition
/// without prefixes, which adds nothing, and "UNIT;USERDEFINED;", which adds an SI unit named WEBER. Of two records of
/// one unit type, the second adds nothing, in silence.
class KELM_API ClassificationRecordUnit : public ClassificationBase {
public:
    using UnitList = std::vector<fc::resource::measure::FcUnit>;
    using Prefix = std::optional<fc::resource::measure::FcSIPrefix::Enum>;

    /// Remembers which unit to build.
    class KELM_API UnitHolder {
    public:
        virtual ~UnitHolder();

        /// Makes the unit's entities in `data` and appends the unit to `units`. False when it added nothing.
        virtual bool addUnit(UnitList& units, fc::Data& data) const = 0;
    };

    template <class E>
    class KELM_INTERNAL UnitBase;
    class KELM_INTERNAL NamedUnit;
    class KELM_INTERNAL DerivedUnit;

    const char* recordKey() const override;
    ~ClassificationRecordUnit() override;

    /// Throws `ConfigException` for an error in the columns, a standard exception for an exponent that is no number.
    bool initiate(std::vector<std::string>&& columns, log::Log& log, unsigned int lineNumber) override;

    /// Makes this the record of a length unit, without a configuration line.
    void initiateLengthUnit(Prefix prefix);

    /// The holder's `addUnit`; false without a holder.
    bool addUnit(UnitList& units, fc::Data& data) const;

    std::unique_ptr<UnitHolder> unit;

private:
    virtual bool parseColumns(const std::vector<std::string>& columns);
};

/// "UNIT_USERDEFINED;type;exponent;prefix;...;": a derived unit of SI units with the exponents 1 and -1.
class KELM_API ClassificationRecordUserDefinedUnit : public ClassificationRecordUnit {
public:
    class KELM_INTERNAL UserDefinedDerivedUnit;

    const char* recordKey() const override;

protected:
    bool parseColumns(const std::vector<std::string>& columns) override;
};

}  // namespace kelm::format::external::productlibrary::common::config
