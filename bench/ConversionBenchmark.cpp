// Converts a generated catalogue of pumps with 17 values each, and times each phase on its own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KelmProductLibrary.h"

namespace {

using namespace kelm::format::external::productlibrary::common;
using Log = kelm::format::external::productlibrary::common::log::Log;

struct Column {
    const char* reference;
    const char* prefix;  // The value is this and a number below `variants`.
    // The number is the row modulo this, so it decides how many pumps share a value. With 100
    // variants row 205 gets "Series 5", and with 1 every row gets the number 0.
    std::size_t variants;
};

// The remainder of a row by this is the row itself, so no two pumps of a build get the same value.
constexpr std::size_t unique = SIZE_MAX;

// The order matters: the file is written in it, and convert() steps through it beside the records
// that were read. A digit at the end of a prefix joins the number, so "1" with 42 makes "142".
constexpr Column columns[] = {
    {"IfcRoot.Name", "Pump ", unique},
    {"IfcTypeProduct.Tag", "A-", unique},
    {"Pset_ManufacturerTypeInformation.ArticleNumber", "A-", unique},
    {"Pset_ManufacturerTypeInformation.ModelReference", "Series ", 100},
    {"Pset_ManufacturerTypeInformation.ModelLabel", "Pump ", unique},
    {"Pset_ManufacturerTypeInformation.Manufacturer", "Example Works ", 1},
    {"Pset_ManufacturerTypeInformation.ProductionYear", "202", 5},
    {"Pset_ManufacturerTypeInformation.AssemblyPlace", "FACTORY", 1},
    {"Pset_PumpTypeCommon.Reference", "R-", 100},
    {"Pset_PumpTypeCommon.Status", "NEW", 1},
    {"Pset_PumpTypeCommon.FlowRateRange", "102.5;0.5;1.", 100},
    {"Pset_PumpTypeCommon.FlowResistanceRange", "1000;100;5", 100},
    {"Pset_PumpTypeCommon.TemperatureRange", "383.15;263.15;293.15", 1},
    {"Pset_PumpTypeCommon.ConnectionSize", "1", 100},
    {"Pset_PumpTypeCommon.NetPositiveSuctionHead", "2000.", 100},
    {"Pset_PumpTypeCommon.NominalRotationSpeed", "48.3", 1},
    {"Qto_PumpBaseQuantities.GrossWeight", "4.", 100},
};

struct ValueRecord : config::ClassificationBase {
    const char* recordKey() const override { return "VALUE"; }

    bool initiate(std::vector<std::string>&& texts, Log& log, unsigned int lineNumber) override {
        // The base comes first because it fills `name`, which the next line reads.
        ClassificationBase::initiate(std::move(texts), log, lineNumber);
        reference.setValue(name);
        return reference.checkClass(log, lineNumber);
    }

    config::AttributeOrProperty reference;
};

// build() and save() drive the base class, which calls back convert() for the pumps.
// readConfiguration() has to run first, since convert() walks through its records.
class PumpConverter : public Converter {
public:
    explicit PumpConverter(Log& log) : Converter(std::make_unique<settings::Settings>(), log) {}

    void readConfiguration(const std::filesystem::path& path) {
        config::RecordRegistry registry;
        registry.registerPlant(kelm::Factory<config::ClassificationBase, ValueRecord>(), "VALUE");
        configuration = std::make_shared<config::Config>();
        // Any log entry ends the run. A dropped line would leave fewer records than columns, and
        // each later record would get the values of the wrong column.
        if (!configuration->boReadFile(path, commonLog, registry, nullptr) || !commonLog.entries.empty()) {
            throw std::runtime_error("Bad configuration\n" + commonLog.getLog());
        }
    }

    /// A build that adds no pumps does nothing but the sharing, over the pumps of the earlier builds.
    void build(std::size_t pumps, bool shareProperties, bool sharePropertySets) {
        // convert() takes no arguments, so the count reaches it through this member, which has to
        // be set before createProductLibrary().
        pumpCount = pumps;
        converterSettings->shareProperties = shareProperties;
        converterSettings->sharePropertySets = sharePropertySets;
        if (const auto error = createProductLibrary({})) throw std::runtime_error(*error);
    }

    /// The writer objects to the projects of the repeated builds, and writes the file all the same.
    void save(const std::filesystem::path& path) {
        const std::string result = saveLibrary(path, {}).value_or("");
        if (!result.empty() && !result.starts_with("Ifc errors:\nIfcProject")) throw std::runtime_error(result);
    }

private:
    void convert() override {
        const config::IfcObject pumpClass{"IfcPumpType", "CIRCULATOR", {}};
        const auto& entity = *schema().pEntityFromName(pumpClass.ifcClass);
        for (std::size_t row = 0; row < pumpCount; ++row) {
            const auto pump = createType(pumpClass, *dataModel, kelm::Guid::generate());
            addTypeToProject(*pump);
            const Column* column = columns;
            for (const auto& record : configuration->records) {
                // The argument is ignored: the value is always text, made from the captured column
                // and row.
                const auto getter = [column, row](auto) {
                    return column->prefix + std::to_string(row % column->variants);
                };
                // The cast holds because VALUE is the only key that readConfiguration() registers.
                // An error throws, so that no run is timed with values missing.
                updateValueStringValueCallback(*pump, getter, entity, entity,
                                               static_cast<ValueRecord&>(*record).reference, *dataModel, schema(),
                                               [](std::string&& error) { throw kelm::exception(error); });
                ++column;
            }
        }
    }

    kelm::ifc::FileHeader createFileHeader(const std::string&) override { return {}; }
    std::optional<std::string> getConversionLog() override { return std::nullopt; }

    std::size_t pumpCount = 0;
};

template <class Phase>
void timePhase(benchmark::State& state, const char* name, Phase phase) {
    const auto start = std::chrono::steady_clock::now();
    phase();
    // The first access creates the counter at zero, and later iterations add to it. kAvgIterations
    // divides the sum by the number of iterations: 2 s and 4 s are shown as 3.
    benchmark::Counter& counter = state.counters[name];
    counter.flags = benchmark::Counter::kAvgIterations;
    counter.value += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The counters are in seconds.
void conversion(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("kelm-" + kelm::Guid::generate().toIfcString());
    std::filesystem::create_directories(folder);
    // The stream lives in the loop's header, so the file is closed and complete before the first
    // iteration reads it.
    for (std::ofstream file(folder / "pumps.cfg"); const Column& column : columns) {
        file << "VALUE;" << column.reference << ";\n";
    }

    for ([[maybe_unused]] const auto iteration : state) {
        Log log;
        // On the heap, so that phase 6 can time the destructor alone. The log is declared before
        // it and so outlives it.
        auto converter = std::make_unique<PumpConverter>(log);
        // Counters are kept sorted by name, so the digits keep the phases in order.
        timePhase(state, "1 configure", [&] { converter->readConfiguration(folder / "pumps.cfg"); });
        timePhase(state, "2 build", [&] { converter->build(static_cast<std::size_t>(state.range(0)), false, false); });
        // The sharing phases add no pumps and switch on one setting each. With sharing at 0 they
        // run too, and show the cost of a build that shares nothing.
        timePhase(state, "3 share properties", [&] { converter->build(0, state.range(1) != 0, false); });
        timePhase(state, "4 share sets", [&] { converter->build(0, false, state.range(1) != 0); });
        timePhase(state, "5 write", [&] { converter->save(folder / "pumps.ifc"); });
        timePhase(state, "6 destroy", [&] { converter.reset(); });
    }
    std::filesystem::remove_all(folder);
}

// Three sizes by two sharing settings make six runs. Real time fits the counters, which are read
// from a steady clock.
BENCHMARK(conversion)
    ->ArgNames({"types", "sharing"})
    ->ArgsProduct({{100, 10'000, 100'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
