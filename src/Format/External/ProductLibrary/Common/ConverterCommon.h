#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "Core/Export.h"
#include "Core/Guid.h"
#include "Format/External/ProductLibrary/Common/Config/Config.h"
#include "Format/External/ProductLibrary/Common/Config/ConfigClassificationAttributeOrProperty.h"
#include "Format/External/ProductLibrary/Common/Config/ConfigClassificationIfcObject.h"
#include "Format/External/ProductLibrary/Common/log/Log.h"
#include "Format/External/ProductLibrary/Common/settings/Settings.h"
#include "Format/Ifc/VersionMapping/FileHeader.h"
#include "Format/Ifc/VersionMapping/IfcVersionEnum.h"
#include "data-model/Data.h"
#include "data-model/core/kernel/TypeObjects.h"
#include "data-model/core/productextension/FcElementQuantity.h"
#include "schema/SchemaPset.h"

namespace kelm::format::external::productlibrary::common {

/// Where a value goes on one object. Nothing is owned: the definitions are the schema's, the sets the data model's.
using ValueTarget =
    std::variant<const ifc::def::schema::Attribute*,
                 std::pair<fc::core::kernel::FcPropertySet*, const ifc::def::pset::PropertyDef*>,
                 std::pair<fc::core::productextension::FcElementQuantity*, const ifc::def::qto::QuantityDef*>>;

/// Gives the text of a value, or no value to set nothing. It is told the data type, or null when none is known.
using ValueGetter = std::function<std::optional<std::string>(const ifc::def::schema::DataTypeBase*)>;

using ErrorCallback = std::function<void(std::string&&)>;

/// The library only stores it: calling it, and what its argument and result mean, is up to the derived converter.
using ProgressCallback = std::function<bool(std::size_t)>;

/// The base of every converter. Derive from it, assign `configuration`, fill the library in `convert`, and call
/// `createAndSaveProductLibrary`. One thread at a time uses a converter; different converters share nothing that
/// changes.
class KELM_API Converter {
public:
    using IfcVersion = ifc::versionmapping::IfcVersion;

    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    const ifc::def::SchemaPset& schema() const { return *schemaPset; }
    std::shared_ptr<fc::Data> data() { return dataModel; }
    std::shared_ptr<config::Config> config() { return configuration; }
    log::Log& logCommon() { return commonLog; }

    /// Null when the converter has none.
    settings::Settings* getSettings() { return converterSettings.get(); }
    const settings::Settings* getSettings() const { return converterSettings.get(); }

    // Building and saving. No value means success; a text is the error or, after a write, the messages.

    /// Makes a project with the configured units and its project library, runs `convert`, and then the sharing that
    /// the settings ask for. A `kelm::exception` becomes the result, and what was built before it stays; other
    /// exceptions pass through. A second call adds a second project to the same data model.
    ///
    /// **Setting a value after sharing changes it for every product that shares it.**
    std::optional<std::string> createProductLibrary(ProgressCallback callback);

    /// Builds and saves. **The file is opened, and so emptied, before the build.** To keep an old file when the build
    /// fails, call `createProductLibrary` and then `saveLibrary`.
    std::optional<std::string> createAndSaveProductLibrary(const std::filesystem::path& path, ProgressCallback callback,
                                                           std::optional<IfcVersion> version = std::nullopt);

    /// Writes the data model, by default as IFC4X3_TC1. The result is "Not possible to open output file (path)" or
    /// "Error during write of ifc file" when there is no usable file. Otherwise it is `getConversionLog()`, followed,
    /// if the writer found problems, by "Ifc errors:\n" and each as "message (instance number)", **run together
    /// without a separator**.
    std::optional<std::string> saveLibrary(const std::filesystem::path& path,
                                           std::optional<IfcVersion> version = std::nullopt);
    std::optional<std::string> saveLibrary(std::ofstream& stream, const std::string& fileName,
                                           std::optional<IfcVersion> version = std::nullopt);

    // Types.

    /// Makes a type product in `data`; `addTypeToProject` declares it. A predefined type that the class lacks is
    /// ignored, so check the record first. For a class that is no type product the result is empty, after an
    /// assertion report, and **the entity stays in the model**, though not in the file.
    static std::shared_ptr<fc::core::kernel::FcTypeProduct> createType(const config::IfcObject& object, fc::Data& data,
                                                                       const Guid& guid);

    /// Declares the type in the project library. Throws `kelm::exception` before that exists.
    void addTypeToProject(fc::core::kernel::FcTypeProduct& type);

    /// The name without its "Type"s: "IfcPump" for "IfcPumpType". Empty when it has none.
    static std::string instanceNameFromTypeName(std::string_view typeName);

    // Values. Each of these asks the getter at most once, passes at most one text to `onError`, and catches nothing.
    //
    // **They are silent about a text that the attribute or the property's type refuses.** An earlier value then
    // stays; the writer reports a property that is left without one. **A quantity text without a number gives 0.**
    // Only a text that `reference.attributeToSet` refuses goes to `onError`; a quantity that was made for it stays,
    // with the value 0.

    /// Sets the value that `reference` names on `object`, whose class is `entity`. Nothing happens, and the getter is
    /// not asked, when the attribute or set does not apply to the object. The second entity is not used.
    static void updateValueStringValueCallback(fc::core::kernel::FcObjectDefinition& object, ValueGetter getter,
                                               const ifc::def::schema::Entity& entity,
                                               const ifc::def::schema::Entity& secondEntity,
                                               const config::AttributeOrProperty& reference, fc::Data& data,
                                               const ifc::def::SchemaPset& schema, ErrorCallback onError);

    /// The first half of that: finds the target, making the object's set if it is missing, and passes it on.
    static void updateValueCallback(fc::core::kernel::FcObjectDefinition& object,
                                    std::function<void(ValueTarget)> target, const ifc::def::schema::Entity& entity,
                                    const ifc::def::schema::Entity& secondEntity,
                                    const config::AttributeOrProperty& reference, fc::Data& data,
                                    const ifc::def::SchemaPset& schema, ErrorCallback onError);

    /// Asks the getter, telling it the data type of `type` if that is a defined type or a simple data type.
    static std::optional<std::string> getValue(const ifc::def::schema::ObjectBase* type, ValueGetter getter);

    /// Sets a single value, the three of a bounded value as **"upper;lower;set point"** (an empty one is passed over),
    /// or adds one to an enumerated value. With `reference.attributeToSet` it sets that attribute instead, which is
    /// the only way to the values of a list or table.
    static void setValueOnProperty(fc::PropertyInterface<fc::resource::property::FcProperty>& properties,
                                   const ifc::def::SchemaPset& schema, const ifc::def::pset::PropertyDef* definition,
                                   const config::AttributeOrProperty& reference, ValueGetter getter,
                                   ErrorCallback onError);

    /// Sets the quantity to the number at the start of the text, or its attribute `reference.attributeToSet`. A point
    /// is a decimal separator under every locale, beside the current locale's own.
    static void setValueOnQuantity(fc::core::productextension::FcElementQuantity& quantities,
                                   const ifc::def::SchemaPset& schema, const ifc::def::qto::QuantityDef* definition,
                                   const config::AttributeOrProperty& reference, ValueGetter getter,
                                   ErrorCallback onError);

protected:
    /// Takes over the settings, which may be null. The log must outlive the converter. Throws a `std::exception`,
    /// leaving the settings with the caller, when the schema "IFC4X3_TC1" is missing.
    Converter(std::unique_ptr<settings::Settings>&& settings, log::Log& log);
    virtual ~Converter();

    /// Fills the project library. Throw `kelm::exception` to end the build with its message.
    virtual void convert() = 0;

    /// `fileName` has no directories.
    virtual ifc::FileHeader createFileHeader(const std::string& fileName) = 0;

    /// What to tell the caller after a successful write.
    virtual std::optional<std::string> getConversionLog() = 0;

    /// Makes `project`, with its units, and `projectLibrary`. Neither gets a name.
    void defaultProductLibraryInit();

    /// Adds the units of the configuration's unit records to the project's assignment, which is made if missing.
    void unitsSet(fc::core::kernel::FcProject& target);

    /// A new group, owned by the data model, within `parent` or, for null, declared in the project library. Throws
    /// `kelm::exception` before the project library exists.
    fc::core::kernel::FcGroup& createGroup(const std::string& name, fc::core::kernel::FcGroup* parent);

    const ifc::def::SchemaPset* schemaPset;
    std::shared_ptr<fc::Data> dataModel;
    std::shared_ptr<config::Config> configuration;  ///< Empty counts as one without records.
    std::unique_ptr<settings::Settings> converterSettings;
    log::Log& commonLog;
    std::shared_ptr<fc::core::kernel::FcProject> project;
    std::shared_ptr<fc::core::kernel::FcProjectLibrary> projectLibrary;

    /// For the derived converter. A build stores its callback and zeroes the counters; success clears the callback.
    ProgressCallback progressCallback;
    std::uint64_t progressCount = 0;
    std::uint64_t progressTotal = 0;

private:
    KELM_INTERNAL fc::core::kernel::FcProjectLibrary& requireProjectLibrary() const;
    KELM_INTERNAL void shareEqualContents();
    KELM_INTERNAL void sharePropertiesInPropertySets();
};

}  // namespace kelm::format::external::productlibrary::common
