#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "script-engine/Dispatcher.h"
#include "script-engine/Heap.h"
#include "script-engine/StackGauge.h"
#include "script-engine/Syntax.h"
#include "script-engine/Variables.h"

namespace chaiscript::inline kelm_engine::detail {

/// Runs scripts by walking their syntax trees. Evaluator.cpp has the expressions and calls, Statements.cpp the rest.
class Evaluator {
public:
    explicit Evaluator(const FunctionTable& builtIns) : functions(builtIns) {}

    /// Runs a script for the host. A RunError leaves it as an error with its position.
    Value run(std::string_view script);

    // For the standard library, while a script runs:

    /// Runs a text that the script made, in the current scope.
    Value runText(std::string_view script);
    Value call(std::string_view name, Arguments arguments);
    Value callValue(const Value& function, Arguments arguments);
    /// No result if no overload takes the arguments.
    std::optional<Value> tryCall(std::string_view name, Arguments arguments);
    Value apply(Operator op, const Value& left, const Value& right);
    /// `target = source`; returns the target.
    Value assign(const Value& target, Value source);
    /// Adds the result of `to_string(value)` to a string.
    void appendAsText(const Value& string, const Value& value);
    /// Fails unless the value is a bool.
    bool isTrue(const Value& condition) const;

    Heap heap;  ///< First, so that it is destroyed when the variables are gone.
    Dispatcher functions;
    Variables variables;

private:
    /// How the last statement ended. Jumps travel up the tree by this, a returned value as the statements' result.
    enum class Flow { Normal, Break, Continue, Return };

    Value evaluate(const Node& node);
    bool holds(const Node& condition);

    Value evaluateConstant(const Node& node);
    Value evaluateName(const Node& node);
    Value evaluateDeclaration(const Node& node);
    Value evaluateInterpolation(const Node& node);
    Value evaluateVector(const Node& node);
    Value evaluateMap(const Node& node);
    Value evaluateLambda(const Node& node);
    Value evaluateCall(const Node& node);
    Value evaluateNamedCall(const Node& node);
    Value evaluateBinary(const Node& node);
    Value evaluateLogical(const Node& node);
    Value evaluateAssignment(const Node& node);
    Vector evaluateArguments(const Node& call, std::size_t first);
    Value lookUp(const std::string& name);

    Overload overloadOf(const Definition& definition) const;
    std::optional<Value> tryOverload(const Overload& overload, Arguments arguments, Arguments captures);
    std::optional<Value> tryDefinition(const Definition& definition, Arguments arguments, Arguments captures);
    Value callNative(const Overload& overload, Arguments arguments);

    Value runBody(const Node& block);
    Value runStatements(const Node& block);
    Value runBlock(const Node& node);
    Value runIf(const Node& node);
    Value runLoop(const Node& node);
    Value runForEach(const Node& node);
    Value runSwitch(const Node& node);
    Value runTry(const Node& node);
    Value runWithHandlers(const Node& node);
    Value runDef(const Node& node);
    Value runJump(const Node& node);
    bool leavesLoop();

    void checkDepth() const;

    std::optional<StackGauge> stack;  ///< Set during the outermost run().
    Flow flow = Flow::Normal;
    Position position;  ///< Of the operation that runs, for its errors.
};

}  // namespace chaiscript::inline kelm_engine::detail
