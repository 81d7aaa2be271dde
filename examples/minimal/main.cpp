// Writes pump.ifc, a product library of one pump.
#include <KelmProductLibrary.h>

#include <iostream>

using namespace kelm::format::external::productlibrary::common;

class PumpConverter : public Converter {
public:
    // The null first argument goes to the base class together with the log; the pump's data is all
    // set in convert.
    explicit PumpConverter(log::Log& log) : Converter(nullptr, log) {}

private:
    void convert() override {
        // The id is random, so each run gives the pump another one.
        const auto pump = createType({"IfcPumpType", "CIRCULATOR", {}}, *data(), kelm::Guid::generate());
        pump->Name = "Brook 25";
        addTypeToProject(*pump);

        // The name must be an entity of the schema in use, since the result is dereferenced at
        // once.
        const auto& pumpClass = *schema().pEntityFromName("IfcPumpType");
        // One text serves whatever data type the property asks for.
        const auto getValue = [](const auto* /*dataType*/) { return "BR-25"; };
        // A message becomes an exception, which leaves convert at this call.
        const auto onError = [](std::string&& message) { throw kelm::exception(message); };
        updateValueStringValueCallback(*pump, getValue, pumpClass, pumpClass, {"Pset_PumpTypeCommon", "Reference", {}},
                                       *data(), schema(), onError);
    }

    kelm::ifc::FileHeader createFileHeader(const std::string& /*fileName*/) override { return {}; }
    std::optional<std::string> getConversionLog() override { return {}; }
};

int main() {
    log::Log log;
    PumpConverter converter(log);
    // An empty result means success; otherwise it holds the message to print.
    const auto error = converter.createAndSaveProductLibrary("pump.ifc", {}, Converter::IfcVersion::IFC4X3_ADD2);
    if (error) std::cerr << *error << '\n';
    return error ? 1 : 0;
}
