/*
 * Puts the ChaiScript interface in front of the engine's own evaluator. Host functions, list types
 * and constants are registered with the evaluator's functions and variables, and eval then runs a
 * script against them. The constructor ignores its paths and options, and eval ignores its
 * exception handler and file name.
 */
#include <chaiscript/chaiscript.hpp>

#include "script-engine/Evaluator.h"
#include "script-engine/Library.h"

namespace chaiscript::inline kelm_engine {

using namespace detail;

ChaiScript::ChaiScript(const std::vector<std::string>&, const std::vector<std::string>&, const std::vector<Options>&)
    : evaluator(std::make_unique<Evaluator>(standardLibrary())) {}

ChaiScript::~ChaiScript() = default;

ChaiScript& ChaiScript::add(NativeFunction function, const std::string& name) {
    Overload overload;
    for (const auto& [type, isChanged] : function.parameters) {
        overload.parameters.push_back(type ? Parameter::of(*type, isChanged) : Parameter());
    }
    overload.native = std::move(function.call);
    evaluator->functions.add(name, std::move(overload));
    return *this;
}

ChaiScript& ChaiScript::add(const std::shared_ptr<Module>& module) {
    for (const auto& [name, type] : module->listTypes) {
        evaluator->functions.addType(name, *type);
        // Each list type gets two constructors under its own name: without arguments it makes a
        // new list, and with one list of that type it returns a heap copy.
        add({{}, [make = type->list->make](Arguments) { return make(); }}, name);
        evaluator->functions.add(name,
                                 {{Parameter::of(*type)}, [](const Call& call) { return call.heap.copy(call[0]); }});
    }
    return *this;
}

ChaiScript& ChaiScript::add_global_const(const Boxed_Value& value, const std::string& name) {
    if (!isConst(value)) fail("the global '", name, "' must be a constant");
    const Value global = evaluator->variables.global(name);
    // A global without a value marks the name as free, so a second constant of the same name fails
    // instead of replacing the first.
    if (kind(global) != Kind::Undefined) fail("the global '", name, "' is already defined");
    rebind(global, value);
    return *this;
}

Boxed_Value ChaiScript::eval(const std::string& script, const Exception_Handler&, const std::string&) {
    return evaluator->run(script);
}

}  // namespace chaiscript::inline kelm_engine
