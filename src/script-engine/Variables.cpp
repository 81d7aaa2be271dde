/*
 * Keeps local variables on one stack, where a scope is just the index at which it starts. Scope
 * saves both start indexes on entry and restores them on exit, so scopes must end in the reverse
 * order of their creation. Lookup goes from the newest local down to the start of the function,
 * then to the globals.
 */
#include "script-engine/Variables.h"

#include "script-engine/Error.h"
#include "script-engine/Limits.h"

namespace chaiscript::inline kelm_engine::detail {

Variables::Scope::Scope(Variables& owner, Extent extent)
    : variables(owner), outerScopeStart(owner.scopeStart), outerFunctionStart(owner.functionStart) {
    variables.scopeStart = variables.locals.size();
    if (extent == Function) variables.functionStart = variables.scopeStart;
}

Variables::Scope::~Scope() {
    while (variables.locals.size() > variables.scopeStart) variables.locals.pop_back();
    variables.scopeStart = outerScopeStart;
    variables.functionStart = outerFunctionStart;
}

const Value* Variables::findLocal(std::string_view name, std::size_t start) const {
    // Compares before it decrements, so a start of 0 is safe from wrapping: with 5 locals and
    // start 3, it visits 4 and 3.
    for (std::size_t i = locals.size(); i-- > start;) {
        if (locals[i].name == name) return &locals[i].value;
    }
    return nullptr;
}

const Value* Variables::find(std::string_view name) const {
    if (const Value* local = findLocal(name, functionStart)) return local;
    const auto found = globals.find(name);
    return found != globals.end() ? &found->second : nullptr;
}

void Variables::declare(const std::string& name, const Value& value) {
    // Searches the innermost scope only, so an inner scope may shadow an outer name.
    if (findLocal(name, scopeStart)) fail("the variable '", name, "' is already declared");
    if (locals.size() == maxVariables) fail("there are too many variables");
    locals.push_back({name, value});
}

Value Variables::global(const std::string& name) {
    // At the limit, names that exist can still be reached.
    if (globals.size() == maxVariables && !globals.contains(name)) fail("there are too many globals");
    return globals[name];
}

}  // namespace chaiscript::inline kelm_engine::detail
