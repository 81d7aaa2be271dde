// The converter's construction and the flow of a build.
#include "Format/External/ProductLibrary/Common/ConverterCommon.h"

#include "Core/Exception.h"
#include "Format/External/ProductLibrary/Common/Config/ConfigClassificationRecordUnit.h"
#include "schema/BuiltInSchemas.h"
#include "schema/SchemaLoader.h"

namespace kelm::format::external::productlibrary::common {
namespace {

using namespace fc::core::kernel;

/// Stands for a plain std::exception with a message, which only MSVC's runtime can construct.
class MissingSchema : public std::exception {
public:
    const char* what() const noexcept override { return "Not able to load default ifc schema"; }
};

// Turns a missing schema into an exception, so that a constructed converter always has one and
// schema() can dereference the pointer unchecked.
const ifc::def::SchemaPset* requireSchema() {
    const auto* schema = ifc::def::SchemaLoader::curr().pSchemaFromName(ifc::def::modelSchemaName);
    if (!schema) throw MissingSchema();
    return schema;
}

}  // namespace

// Members are initialized in the order of their declaration, and schemaPset comes first. If
// requireSchema throws, the settings have not been moved yet and the caller still owns them. Keep
// schemaPset declared ahead of converterSettings.
Converter::Converter(std::unique_ptr<settings::Settings>&& settings, log::Log& log)
    : schemaPset(requireSchema()),
      dataModel(std::make_shared<fc::Data>()),
      converterSettings(std::move(settings)),
      commonLog(log) {}

Converter::~Converter() = default;

std::optional<std::string> Converter::createProductLibrary(ProgressCallback callback) {
    progressCallback = std::move(callback);
    progressCount = 0;
    progressTotal = 0;
    try {
        // The order matters: convert needs the project library to declare groups and types in, and
        // the sharing works on the contents that convert has made.
        defaultProductLibraryInit();
        convert();
        shareEqualContents();
    } catch (const kelm::exception& error) {
        // The qualified call skips virtual dispatch, so an override of what() in a derived
        // exception is not used. This return also leaves the callback stored.
        return error.kelm::exception::what();
    }
    progressCallback = nullptr;
    return std::nullopt;
}

void Converter::defaultProductLibraryInit() {
    project = dataModel->entityCreate<FcProject>();
    unitsSet(*project);
    project->GlobalId = Guid::generate();
    projectLibrary = dataModel->entityCreate<FcProjectLibrary>();
    projectLibrary->GlobalId = Guid::generate();
    project->hasContextConnect(*dataModel, *projectLibrary, {});
}

void Converter::unitsSet(FcProject& target) {
    // An assignment that is already there is kept and added to. It is made before the
    // configuration is looked at, so a project without configured units still gets an empty one.
    if (!target.UnitsInContext)
        target.UnitsInContext = dataModel->entityCreate<fc::resource::measure::FcUnitAssignment>();
    if (!configuration) return;
    for (const auto& record : configuration->records) {
        // The cast gives null for every other kind of record, which is then passed over. The
        // result of addUnit is not used, so the loop goes on to the next record whatever it
        // returns.
        if (const auto* unitRecord = dynamic_cast<const config::ClassificationRecordUnit*>(record.get())) {
            unitRecord->addUnit(target.UnitsInContext->Units, *dataModel);
        }
    }
}

}  // namespace kelm::format::external::productlibrary::common
