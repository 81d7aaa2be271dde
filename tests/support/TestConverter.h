/*
 * Lets a test drive the converter base class without a real product format. The test passes a
 * function that convert() calls with the converter itself, so it can add types, set values and
 * reach members that are otherwise protected. Configurations come from text by way of a temporary
 * file, and what the base class asks for or reports is kept in public fields for the test to
 * check.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Format/External/ProductLibrary/Common/ConverterCommon.h"
#include "support/Files.h"
#include "support/IfcText.h"
#include "support/Model.h"

namespace kelm::test {

using namespace format::external::productlibrary::common;

// Parses the dotted text with the reference's own setValue, so tests name a target in the form a
// configuration does.
inline config::AttributeOrProperty referenceTo(const std::string& dotted) {
    config::AttributeOrProperty reference;
    reference.setValue(dotted);
    return reference;
}

// Sets just the two sharing switches and leaves the other settings at their defaults.
inline std::unique_ptr<settings::Settings> sharing(bool properties, bool sets) {
    auto settings = std::make_unique<settings::Settings>();
    settings->shareProperties = properties;
    settings->sharePropertySets = sets;
    return settings;
}

/// A base, so that the log exists before the converter does.
struct LogOwner {
    format::external::productlibrary::common::log::Log ownLog;
};

/// A converter whose conversion step is a function.
class TestConverter : public LogOwner, public Converter {
public:
    using Step = std::function<void(TestConverter&)>;

    // Bases are built in the order they are declared, so ownLog is ready when Converter receives
    // it. Without settings, the base class gets a null pointer.
    explicit TestConverter(Step conversion = {}, std::unique_ptr<settings::Settings>&& settings = nullptr)
        : Converter(std::move(settings), ownLog), step(std::move(conversion)) {}

    using Converter::configuration;
    using Converter::createGroup;
    using Converter::progressCallback;
    using Converter::progressCount;
    using Converter::project;
    using Converter::projectLibrary;

    // The reader wants a file, so the text is written to one that lasts until this method returns.
    // Each call starts from a new Config, and nothing carries over from an earlier one.
    void configure(std::string_view text) {
        const TemporaryDirectory directory;
        configuration = std::make_shared<config::Config>();
        configuration->boReadFile(directory.write("test.cfg", text), ownLog, config::Config::recordFactory(), nullptr);
    }

    // Creates the type with a new id, names it and then adds it to the project, so the name is
    // already there when the project takes it.
    FcTypeProduct& addType(const std::string& name,
                           const config::IfcObject& object = {"IfcPumpType", "CIRCULATOR", {}}) {
        const auto type = createType(object, *dataModel, Guid::generate());
        type->Name = name;
        addTypeToProject(*type);
        return *type;
    }

    // Sends one value through the converter's own update path. The callback ignores its argument
    // and answers with the given text, where nullopt stands for no value. Errors are added to the
    // list below and do not stop the test.
    void set(FcObjectDefinition& object, const std::string& dotted, const std::optional<std::string>& text) {
        const auto& entity = *schema().pEntityFromName(object.getEntityName());
        updateValueStringValueCallback(
            object, [&](auto) { return text; }, entity, entity, referenceTo(dotted), *dataModel, schema(),
            [this](std::string&& error) { errors.push_back(error); });
    }

    // Grows over successive calls of set(); a test that wants only the latest errors has to clear
    // it.
    std::vector<std::string> errors;
    // Handed out by getConversionLog() as it is; without a value unless the test sets one.
    std::optional<std::string> conversionLog;
    std::string headerFileName;

private:
    void convert() override {
        // A converter made without a step converts nothing; calling an empty function would throw.
        if (step) step(*this);
    }

    ifc::FileHeader createFileHeader(const std::string& fileName) override {
        ifc::FileHeader header;
        // Also keeps the name, so a test can see which file name the base class passed.
        header.name = headerFileName = fileName;
        return header;
    }

    std::optional<std::string> getConversionLog() override { return conversionLog; }

    Step step;
};

}  // namespace kelm::test
