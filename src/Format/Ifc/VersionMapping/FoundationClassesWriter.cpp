/*
 * Turns a model into one ISO 10303-21 text: the header section first, then the data section, which
 * an InstanceWriter fills entity by entity. The walk over the model's entity list writes object
 * definitions and material properties as it meets them and puts relationships aside for a second
 * pass. Entities of other kinds are reached only through what holds them. The text goes through a
 * step::Output in front of the stream, so the final flush decides whether the call succeeded.
 */
#include "Format/Ifc/VersionMapping/FoundationClassesWriter.h"

#include <ostream>
#include <string>
#include <vector>

#include "Format/Ifc/VersionMapping/HeaderSection.h"
#include "Format/Ifc/VersionMapping/InstanceWriter.h"
#include "data-model/core/kernel/Relationships.h"
#include "data-model/resource/material/Materials.h"
#include "schema/BuiltInSchemas.h"

namespace kelm::ifc::versionmapping {
namespace {

constexpr std::size_t entitiesPerProgressCall = 4096;

/// Writes the entities that stand on their own, each with all that it holds. Relations come last, so that a problem
/// is met, and named, on the way down from its product.
void writeInstances(const fc::Data& data, InstanceWriter& writer, const std::ostream& stream,
                    const std::function<void(double)>& progress) {
    using namespace fc::core::kernel;
    const fc::Data::EntityList& entities = data.addedEntities();
    std::vector<fc::Reference> relations;
    for (std::size_t i = 0; i < entities.size() && stream; ++i) {
        // With 10000 entities the calls come at 0, 4096 and 8192 and tell 0, 0.4096 and 0.8192.
        // The second pass, over the relations, makes none.
        if (progress && i % entitiesPerProgressCall == 0) {
            progress(static_cast<double>(i) / static_cast<double>(entities.size()));
        }
        // An entity with this list as its one owner is marked so, which lets
        // InstanceWriter::numberOf write it without remembering its number.
        const fc::Reference reference{entities[i].get(), entities[i].use_count() == 1};
        const fc::FcBase& entity = *reference.entity;
        if (fc::isA<FcObjectDefinition>(entity) || fc::isA<fc::resource::material::FcMaterialProperties>(entity)) {
            writer.write(reference);
        } else if (fc::isA<FcRelationship>(entity)) {
            relations.push_back(reference);
        }
    }
    for (const fc::Reference& relation : relations) {
        if (stream) writer.write(relation);
    }
}

}  // namespace

FoundationClassesWriter& FoundationClassesWriter::operator=(const FoundationClassesWriter&) = default;
FoundationClassesWriter& FoundationClassesWriter::operator=(FoundationClassesWriter&&) noexcept = default;

bool FoundationClassesWriter::writeIfc(IfcVersion version, const fc::Data& data, std::ostream& stream,
                                       io::WriteError& errors, const FileHeader& header,
                                       std::function<void(double)> progress, const Options& /*options*/) {
    const def::SchemaPset* target = def::pBuiltInSchema(ifcVersionToString(version));
    // An unknown version ends here, before anything is appended to the output.
    if (!target) return false;

    step::Output output(stream);
    output.append("ISO-10303-21;\n", headerSection(header, target->name()), "DATA;\n");
    InstanceWriter writer(*target, output, errors, data.addedEntities().size());
    writeInstances(data, writer, stream, progress);
    output.append("ENDSEC;\nEND-ISO-10303-21;\n");
    // The flush comes before the last progress call, so that 1 is told only after success.
    if (!output.flush()) return false;
    if (progress) progress(1);
    return true;
}

}  // namespace kelm::ifc::versionmapping
