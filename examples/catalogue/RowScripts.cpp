/*
 * Runs the scripts of SCRIPT and FILTER records on the reader's current row. The constructor gives
 * the engine a function cell(), through which a script reads that row. When a script throws a
 * value, textOf() and passes() report it and return an empty text or false.
 */
#include "RowScripts.h"

#include <chaiscript/chaiscript.hpp>
#include <stdexcept>

namespace catalogue {
namespace {

// The result refers to `onError` and must not outlive it.
auto scriptErrorsTo(const common::ErrorCallback& onError) {
    return [&onError](const std::string& message) { onError("Script error: " + message); };
}

/// What a script throws is no `std::exception`, so the host lets it pass.
std::string describe(const chaiscript::Boxed_Value& thrown, chaiscript::ChaiScript& engine) {
    if (thrown.get_type_info().bare_equal(chaiscript::user_type<std::string>())) {
        return "The script threw: " + engine.boxed_cast<std::string>(thrown);
    }
    if (thrown.get_type_info().bare_equal(chaiscript::user_type<std::runtime_error>())) {
        return std::string("The script threw: ") + engine.boxed_cast<const std::runtime_error&>(thrown).what();
    }
    return "The script threw a value that is no text";
}

}  // namespace

RowScripts::RowScripts(const CsvReader& csv) {
    // The reader is asked when a script runs, so one registration serves every row. It must
    // outlive the engine.
    const auto cell = [&csv](const std::string& name) {
        const auto column = csv.findColumn(name);
        if (!column) throw std::runtime_error("The catalogue has no column '" + name + "'");
        // A copy, since the view is valid only until the next row.
        return std::string(csv.cell(*column));
    };
    engine->add(chaiscript::fun(cell), "cell");
}

std::string RowScripts::textOf(const TargetRecord& record, const common::ErrorCallback& onError) {
    try {
        return evaluate(record.source, record.line, scriptErrorsTo(onError)).value_or("");
    } catch (const chaiscript::Boxed_Value& thrown) {
        onError(describe(thrown, *engine));
        return "";
    }
}

bool RowScripts::passes(const FilterRecord& filter, const common::ErrorCallback& onError) {
    try {
        return evaluateOk(filter.name, filter.line, scriptErrorsTo(onError));
    } catch (const chaiscript::Boxed_Value& thrown) {
        onError(describe(thrown, *engine));
        // A filter that fails drops its row.
        return false;
    }
}

}  // namespace catalogue
