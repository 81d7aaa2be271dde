#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "script-engine/Overload.h"
#include "script-engine/Value.h"

namespace chaiscript::inline kelm_engine::detail {

/// The globals, and the stack of the other variables. Those of the outermost scope live on between evaluations.
class Variables {
public:
    /// Ends the variables declared during its life.
    class Scope {
    public:
        /// A Function scope also hides everything outside it but the globals.
        enum Extent { Block, Function };

        explicit Scope(Variables& owner, Extent extent = Block);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();

    private:
        Variables& variables;
        std::size_t outerScopeStart;
        std::size_t outerFunctionStart;
    };

    /// Null if no such variable is visible. Valid until the next declaration or end of a scope.
    const Value* find(std::string_view name) const;

    /// Fails if the innermost scope has the name already.
    void declare(const std::string& name, const Value& value);

    /// The global of that name; a new one holds nothing.
    Value global(const std::string& name);

private:
    struct Local {
        std::string name;
        Value value;
    };

    const Value* findLocal(std::string_view name, std::size_t start) const;

    NameTable<Value> globals;
    std::vector<Local> locals;
    std::size_t scopeStart = 0;
    std::size_t functionStart = 0;
};

}  // namespace chaiscript::inline kelm_engine::detail
