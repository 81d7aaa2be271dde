/*
 * Times two costs of scripting apart from each other: making a host, and evaluating a formula on a
 * host that already exists.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "Format/External/ProductLibrary/Common/scripting/ScriptingCommon.h"

namespace {

// The using declaration makes evaluate() public here, so that a benchmark can call it.
struct Host : kelm::format::external::productlibrary::common::scripting::ScriptingCommon {
    using ScriptingCommon::evaluate;
};

void makeHost(benchmark::State& state) {
    for ([[maybe_unused]] auto turn : state) {
        Host host;
        benchmark::DoNotOptimize(host);
    }
}
BENCHMARK(makeHost)->Unit(benchmark::kMicrosecond);

/// A new text each time, as a converter makes one for each product.
void evaluateFormula(benchmark::State& state) {
    Host host;
    const auto onError = [&](const std::string& error) { state.SkipWithError(error.c_str()); };
    unsigned i = 0;
    for ([[maybe_unused]] auto turn : state) {
        // The first text contains 1.5 and the second 2.5, so a turn never repeats the text before
        // it.
        const std::string script =
            "round(pow(" + std::to_string(++i) + ".5 / 2, 2.0) * PI) + to_double(atOr(split(\"1;2;3\", ';'), 1))";
        benchmark::DoNotOptimize(host.evaluate(script, i, onError));
    }
}
BENCHMARK(evaluateFormula)->Unit(benchmark::kMicrosecond);

}  // namespace
