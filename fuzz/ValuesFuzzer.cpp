// Any text is a value: the file must stay well-formed and give the text, or its number, back.
#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cuchar>

#include "Require.h"
#include "StepReader.h"
#include "support/TestConverter.h"

namespace {

using namespace kelm::test;

/// One target for each way in which a text is read.
constexpr const char* references[] = {
    "IfcRoot.Description",
    "IfcRoot.GlobalId",
    "IfcTransformerType.PredefinedType",
    "Pset_TransformerTypeCommon.PrimaryVoltage",
    "Pset_TransformerTypeCommon.ShortCircuitVoltage",
    "Pset_TransformerTypeCommon.IsNeutralPrimaryTerminalAvailable",
    "Pset_TransformerTypeCommon.Status",
    "Pset_ElectricalDeviceCommon.RatedVoltage",
    "Pset_ElectricalDeviceCommon.NumberOfPoles",
    "Pset_ElectricalDeviceCommon.IP_Code",
    "Pset_ManufacturerTypeInformation.AssemblyPlace.EnumerationValues",
    "Pset_SoundGeneration.SoundCurve.DefiningValues",
    "Pset_SoundGeneration.SoundCurve.CurveInterpolation",
    "Qto_TransformerBaseQuantities.GrossWeight",
    "Qto_BodyGeometryValidation.SurfaceGenusAfterFeatures",
};

/// The characters that a text stands for: those of its valid UTF-8 sequences, and otherwise its bytes.
std::u32string charactersOf(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) {
        // A fresh state for each call keeps an incomplete sequence from affecting the next one.
        std::mbstate_t state{};
        char32_t character = 0;
        std::size_t length = std::mbrtoc32(&character, text.data(), text.size(), &state);
        // The length is 0 for a null character and a huge number for an invalid or truncated
        // sequence. Each of these takes one byte as it stands: a lone C3 becomes U+00C3, and
        // reading goes on at the byte after it.
        if (length == 0 || length > 4 || character > 0x10FFFF) {
            character = static_cast<unsigned char>(text.front());
            length = 1;
        }
        characters += character;
        text.remove_prefix(length);
    }
    return characters;
}

}  // namespace

// A program starts in the "C" locale, so `charactersOf` needs this call before the first input. A
// null result, for a locale that is not installed, stops the run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    require(std::setlocale(LC_CTYPE, "C.UTF-8"), "a UTF-8 locale for mbrtoc32");
    return 0;
}

// Sets the text on many targets, builds and writes the library, and reads the file back with
// StepReader, which checks the syntax as it goes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    const auto setEverything = [&text](TestConverter& converter) {
        // The first type keeps its id, whatever the text is.
        converter.set(converter.addType("Label"), "Pset_PumpTypeCommon.Reference", text);
        FcTypeProduct& type = converter.addType("All", {"IfcTransformerType", "VOLTAGE", {}});
        for (const char* reference : references) converter.set(type, reference, text);
        // A text may be refused for its content, but an error that begins this way fails the run,
        // which keeps the entries of `references` valid.
        for (const std::string& error : converter.errors) require(!error.starts_with("Not possible"), "real targets");
        const auto own = propertySet(*converter.data(), converter.addType("Own"), "Own");
        // These values are made directly from a type name and the text, without going through
        // `set`.
        for (const char* typeName : {"Real", "Binary", "Logical", "CompoundPlaneAngleMeasure"}) {
            own->insertProperty(single(typeName, typeName, text));
        }
    };
    TestConverter converter(setEverything, sharing(true, true));
    require(!converter.createProductLibrary({}), "a successful build");

    // The reader is done with the text when its constructor returns and keeps its own copies, so
    // the written model may end with this statement.
    const StepReader file(writeModel(*converter.data()).instances);
    // One match is enough, since the other targets need not keep the text as it is.
    require(std::ranges::count(file.strings, charactersOf(text)) > 0, "the text back");
    // A number is expected only where the text can be read as a Real. The comparison is exact, so
    // the file must hold enough digits to give the same double again.
    if (const FcValue real = value("Real", text); real.hasValue()) {
        require(std::ranges::count(file.reals, std::strtod(text.c_str(), nullptr)) > 0, "the number back");
    }
    return 0;
}
