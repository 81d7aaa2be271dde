#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "Format/Ifc/VersionMapping/ClassMapping.h"
#include "Format/Ifc/VersionMapping/ProblemList.h"
#include "Format/Ifc/VersionMapping/StepText.h"
#include "data-model/FlatMap.h"
#include "data-model/resource/property/Properties.h"

namespace kelm::ifc::versionmapping {

/// Writes the instances of a data section, each after those that it refers to. So whether a set is empty, and what
/// its members' numbers are, is known when its own line ends, and one walk of the model does everything. The depth of
/// the walk is that of the schema (type, set, property, unit), however deeply groups are nested.
class InstanceWriter {
public:
    /// `expectedCount` is about the number of rooted entities.
    InstanceWriter(const def::schema::Schema& target, step::Output& destination, io::WriteError& errors,
                   std::size_t expectedCount);

    /// Writes the entity and all that it holds, as far as they are not written yet.
    void write(const fc::Reference& reference);

private:
    using Number = std::uint32_t;
    using Effect = ProblemList::Effect;
    static constexpr Number leftOut = 0;

    struct GuidHash {
        std::size_t operator()(const Guid& guid) const;
    };

    struct Member {
        const fc::FcBase* entity;
        Number number;
    };

    const ClassMapping& mappingOf(const fc::FcBase& entity);
    Number numberOf(const fc::Reference& reference, const ClassMapping& mapping);
    Number numberIn(const Column& column, const fc::Reference& reference);
    Number writeInstance(const fc::FcBase& entity, const ClassMapping& mapping);
    Number finishInstance(const ClassMapping& mapping, std::size_t lineStart);

    bool isWritable(const fc::FcBase& entity, const ClassMapping& mapping);
    void checkWritten(const fc::FcBase& entity, const ClassMapping& mapping);
    void checkTable(const fc::resource::property::FcPropertyTableValue& table);
    void checkDerivedUnit(const fc::resource::measure::FcDerivedUnit& unit);
    void checkLength(const Column& column, const def::schema::Type& type, std::string_view text);
    void checkLength(const Column& column, const fc::resource::measure::FcValue& value);
    void checkNamesDiffer(const Column& column, std::span<const Member> written);

    /// False when the entity is to be left out.
    bool appendColumn(const fc::FcBase& entity, const ClassMapping& mapping, const Column& column);
    bool appendStandIn(const fc::FcBase& entity, const ClassMapping& mapping, const Column& column);

    /// False, with nothing appended, when the attribute counts as unset.
    bool append(const Column& column, std::monostate);
    bool append(const Column& column, std::string_view text);
    bool append(const Column& column, double number);
    bool append(const Column& column, std::int64_t number);
    bool append(const Column& column, fc::Enumerator enumerator);
    bool append(const Column& column, const Guid* guid);
    bool append(const Column& column, const fc::SimpleValue* value);
    bool append(const Column& column, const fc::resource::measure::FcValue* value);
    bool append(const Column& column, std::span<const fc::resource::measure::FcValue> values);
    bool append(const Column& column, const fc::Reference& reference);
    bool append(const Column& column, const fc::References& references);

    template <class... Pieces>
    void report(Effect effect, const Pieces&... problem);

    const def::schema::Schema& version;
    step::Output& output;
    ProblemList problems;

    std::deque<ClassMapping> mappings;
    fc::FlatMap<const char*, const ClassMapping*> mappingsByName;  // by the address of the class's constant name
    fc::FlatMap<const fc::FcBase*, Number> numbers;                // of the entities that can be met again
    fc::FlatMap<Guid, std::monostate, GuidHash> globalIds;
    Number lastNumber = 0;
    std::size_t projectCount = 0;

    // Stacks, with a part for each instance under way.
    std::vector<const fc::FcBase*> path;
    std::string lines;
    std::vector<Member> members;

    std::vector<bool> isListed;  // by number; set only while one list is searched for repeats
    std::vector<std::string_view> names;
    std::string numberText;
};

}  // namespace kelm::ifc::versionmapping
