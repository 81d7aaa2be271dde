/*
 * Runs a script by walking its syntax tree: run() parses the text, and evaluate() passes a node to
 * the handler for its kind, which evaluates the children the same way. Calls by name go through
 * tryCall(), which offers the arguments to the dispatcher's candidates until tryOverload() gets a
 * result from a definition, a native function or a built-in. The handlers share the variables, the
 * heap, the pending jump in `flow` and the current `position`. Evaluating a child moves the
 * position, so handlers set it back before an operation of their own that may fail. The stack
 * gauge exists only while a run() is in progress, and checkDepth() and runText() depend on it.
 */
#include "script-engine/Evaluator.h"

#include <array>
#include <iterator>
#include <utility>

#include "script-engine/Library.h"
#include "script-engine/Number.h"
#include "script-engine/Parser.h"
#include "script-engine/Sequence.h"

namespace chaiscript::inline kelm_engine::detail {
namespace {

/// A node with its children and a constant.
constexpr std::size_t nodeBytes = 256;

void checkChangeable(const Value& target) {
    if (isConst(target)) fail("expected a variable to assign to, found a constant");
}

// Sets the mark on the value itself, not on a copy, so it is applied only to literals that were
// just built. Heap::own() gives a changeable value again when the literal is stored.
Value asConstant(Value value) {
    Cell::of(value).isConst = true;
    return value;
}

}  // namespace

Value Evaluator::run(std::string_view script) {
    // A native function may run a script of its own, which then shares the stack of the first.
    struct Run {
        std::optional<StackGauge>& stack;
        const bool isOutermost = !stack;
        ~Run() {
            if (isOutermost) stack.reset();
        }
    } const current{stack};
    // `isOutermost` was read before this line, so a nested run finds the gauge set and leaves it
    // alone. The destructor above resets it on errors too.
    if (current.isOutermost) stack.emplace();

    try {
        // The pointer that parse() returns lives until the end of this statement, so the tree
        // stays valid while its body runs.
        return runBody(*parse(script, *stack)->root);
    } catch (const RunError& error) {
        // Only a RunError still lacks a position. Errors from failAt(), such as the lexer's or
        // those of a nested run, are plain runtime errors and pass by this handler with the
        // position they have.
        failAt(position, error.what());
    }
}

Value Evaluator::runText(std::string_view script) {
    const std::shared_ptr<Program> program = parse(script, *stack);
    const auto nodes = static_cast<std::size_t>(std::distance(program->nodes.begin(), program->nodes.end()));
    // Functions defined by the text can keep its whole tree alive, so the tree counts towards the
    // memory limit. A text of 100 characters with 10 nodes counts as 100 + 10 * 256 = 2660 bytes.
    heap.track(program, script.size() + nodes * nodeBytes);
    return runBody(*program->root);
}

// Turns deep recursion into an error of the script before the native stack runs out. Both
// evaluate() and tryOverload() call it, because a built-in can call functions again without
// passing through a node.
void Evaluator::checkDepth() const {
    if (stack->isExhausted()) fail("the script recurses or is nested too deeply");
}

Value Evaluator::evaluate(const Node& node) {
    // One call for all kinds keeps this frame, which every level of a script has on the stack, small.
    constexpr auto handlerOf = [](NodeKind kind) -> Value (Evaluator::*)(const Node&) {
        switch (kind) {
            case NodeKind::Constant: return &Evaluator::evaluateConstant;
            case NodeKind::Name: return &Evaluator::evaluateName;
            case NodeKind::Variable:
            case NodeKind::Reference:
            case NodeKind::Global:
            case NodeKind::GlobalReference: return &Evaluator::evaluateDeclaration;
            case NodeKind::Interpolation: return &Evaluator::evaluateInterpolation;
            case NodeKind::VectorLiteral: return &Evaluator::evaluateVector;
            case NodeKind::MapLiteral: return &Evaluator::evaluateMap;
            case NodeKind::Lambda: return &Evaluator::evaluateLambda;
            case NodeKind::Call: return &Evaluator::evaluateCall;
            case NodeKind::NamedCall: return &Evaluator::evaluateNamedCall;
            case NodeKind::Binary: return &Evaluator::evaluateBinary;
            case NodeKind::And:
            case NodeKind::Or: return &Evaluator::evaluateLogical;
            case NodeKind::Assign:
            case NodeKind::Bind:
            case NodeKind::CompoundAssign: return &Evaluator::evaluateAssignment;
            case NodeKind::Block: return &Evaluator::runBlock;
            case NodeKind::If: return &Evaluator::runIf;
            case NodeKind::Loop: return &Evaluator::runLoop;
            case NodeKind::ForEach: return &Evaluator::runForEach;
            case NodeKind::Switch: return &Evaluator::runSwitch;
            case NodeKind::Try: return &Evaluator::runTry;
            case NodeKind::Def: return &Evaluator::runDef;
            default: return &Evaluator::runJump;  // Case and Catch are run by their parents.
        }
    };
    // Set before the depth check, so that its error names this node.
    position = node.position;
    checkDepth();
    return (this->*handlerOf(node.kind))(node);
}

bool Evaluator::isTrue(const Value& condition) const {
    if (kind(condition) != Kind::Bool) fail("expected a bool as the condition");
    return as<bool>(condition);
}

bool Evaluator::holds(const Node& condition) {
    const Value value = evaluate(condition);
    // The condition may have moved the position to one of its inner nodes, while a failure of
    // isTrue() concerns the condition as a whole.
    position = condition.position;
    return isTrue(value);
}

Value Evaluator::evaluateConstant(const Node& node) {
    return *node.constant;
}

// A variable hides functions of the same name. A function's name gives a value that holds just the
// name, without a lambda, so callValue() picks the overload at the time of the call and also finds
// those defined in between.
Value Evaluator::lookUp(const std::string& name) {
    if (const Value* variable = variables.find(name)) return *variable;
    if (!functions.has(name)) failUnknownName(name);
    return constant(Function{name, nullptr, {}});
}

Value Evaluator::evaluateName(const Node& node) {
    return lookUp(node.name);
}

Value Evaluator::evaluateDeclaration(const Node& node) {
    if (node.kind == NodeKind::Global || node.kind == NodeKind::GlobalReference) return variables.global(node.name);
    // The variable starts out undefined. The handle returned is the declared one, so an assignment
    // around this declaration fills it through rebind().
    Value variable;
    variables.declare(node.name, variable);
    return variable;
}

void Evaluator::appendAsText(const Value& string, const Value& value) {
    const Value text = call("to_string", {&value, 1});
    if (kind(text) != Kind::String) fail("expected a string from 'to_string'");
    appendText(heap, string, as<std::string>(text));
}

Value Evaluator::evaluateInterpolation(const Node& node) {
    Value text = box(std::string());
    for (const Node* piece : node.children) {
        // Statements run in the current scope, as those of `eval` do. No jump can pass through an expression.
        const Value value = piece->kind == NodeKind::Block ? runStatements(*piece) : evaluate(*piece);
        // The exchange resets the flow before failing, so that a script that catches this error
        // doesn't go on with a jump still pending.
        if (std::exchange(flow, Flow::Normal) != Flow::Normal)
            fail("expected no 'return', 'break' or 'continue' out of a string");
        appendAsText(text, value);
    }
    return text;
}

Value Evaluator::evaluateVector(const Node& node) {
    const Value vector = heap.make(Vector());
    for (const Node* element : node.children) append(heap, vector, evaluate(*element));
    return asConstant(vector);
}

Value Evaluator::evaluateMap(const Node& node) {
    const Value map = heap.make(Map());
    // Keys and values alternate among the children: `["a": 1, "b": 2]` has the four children "a",
    // 1, "b" and 2.
    for (std::size_t i = 0; i < node.children.size(); i += 2) {
        const Value key = heap.own(evaluate(*node.children[i]));
        if (kind(key) != Kind::String) fail("expected a string as the key");
        const Value value = heap.own(evaluate(*node.children[i + 1]));
        const Value entry = entryOf(heap, map, as<std::string>(key));
        if (kind(entry) == Kind::Undefined) rebind(entry, value);  // The first of equal keys counts.
    }
    return asConstant(map);
}

Overload Evaluator::overloadOf(const Definition& definition) const {
    Overload overload;
    for (const auto& parameter : definition.parameters) {
        overload.parameters.push_back(functions.parameterOfType(parameter.type));
    }
    // Points to the definition but shares ownership of its whole program, so the function can
    // outlive the run that defined it.
    overload.definition = {definition.program->shared_from_this(), &definition};
    return overload;
}

Value Evaluator::evaluateLambda(const Node& node) {
    Function function{"", std::make_shared<const Overload>(overloadOf(*node.definition)), {}};
    // The captures are looked up now, when the lambda is made, and kept in the order of the
    // definition's names, since tryDefinition() pairs the two by index.
    for (const std::string& name : node.definition->captures) function.captures.push_back(lookUp(name));
    return heap.make(std::move(function));
}

Value Evaluator::apply(Operator op, const Value& left, const Value& right) {
    // Two numbers never reach the dispatcher from here, so an overload of the operator for them
    // has no effect on this path.
    if (isNumber(left) && isNumber(right)) return applyToNumbers(op, left, right);
    return call(symbolOf(op), std::array{left, right});
}

Value Evaluator::evaluateBinary(const Node& node) {
    const Value left = evaluate(*node.children[0]);
    const Value right = evaluate(*node.children[1]);
    position = node.position;
    return apply(node.op, left, right);
}

Value Evaluator::evaluateLogical(const Node& node) {
    const bool left = holds(*node.children[0]);
    // The left side decides if it is true for `||` or false for `&&`, and the right side is then
    // not evaluated. For `true && x`, `true == false` does not hold, so the result is that of `x`.
    return constant(left == (node.kind == NodeKind::Or) ? left : holds(*node.children[1]));
}

// An undefined target takes over an owned value, two numbers are stored in place, and other pairs
// go to the overloads of "=", whose result is returned.
Value Evaluator::assign(const Value& target, Value source) {
    checkChangeable(target);
    if (kind(source) == Kind::Undefined) fail("expected a value to assign");
    if (kind(target) == Kind::Undefined) {
        rebind(target, heap.own(std::move(source)));
    } else if (isNumber(target) && isNumber(source)) {
        Number::of(source).storeIn(target);
    } else {
        return call("=", std::array{target, source});
    }
    return target;
}

Value Evaluator::evaluateAssignment(const Node& node) {
    // The source comes first, so in `var x = x + 1` the right side still finds an outer `x`;
    // evaluating the target is what declares the new one.
    Value source = evaluate(*node.children[1]);
    Value target = evaluate(*node.children[0]);
    position = node.position;
    checkChangeable(target);
    if (isTemporary(target)) fail("expected a variable to assign to, found a temporary value");
    if (node.kind == NodeKind::Assign) return assign(target, std::move(source));
    if (node.kind == NodeKind::Bind) {
        if (kind(target) != Kind::Undefined && kind(target) != kind(source)) fail("expected equal types for ':='");
        // Unlike assign(), this does not go through heap.own(): the target is bound to the source
        // itself instead of a changeable copy.
        rebind(target, source);
    } else if (isNumber(target) && isNumber(source)) {
        calculate(node.op, Number::of(target), Number::of(source)).storeIn(target);
    } else {
        return call(node.name, std::array{target, source});
    }
    return target;
}

// `first` is 1 where child 0 is the callee and 0 where the node itself holds the name. The
// position returns to the call, so that a failed dispatch is reported there and not at the last
// argument.
Vector Evaluator::evaluateArguments(const Node& call, std::size_t first) {
    Vector arguments;
    arguments.reserve(call.children.size() - first);
    for (const Node* argument : std::span(call.children).subspan(first)) arguments.push_back(evaluate(*argument));
    position = call.position;
    return arguments;
}

Value Evaluator::evaluateCall(const Node& node) {
    const Node& callee = *node.children[0];
    const Vector arguments = evaluateArguments(node, 1);
    // A name that is no variable is dispatched directly, without making a function value first.
    // Any other callee is evaluated after the arguments.
    if (callee.kind == NodeKind::Name && !variables.find(callee.name)) return call(callee.name, arguments);
    return callValue(evaluate(callee), arguments);
}

Value Evaluator::evaluateNamedCall(const Node& node) {
    const Vector arguments = evaluateArguments(node, 0);
    if (std::optional<Value> result = tryCall(node.name, arguments)) return std::move(*result);
    // Functions take precedence here, the reverse of evaluateCall(). A variable is called only if
    // no function has its name; if functions have it but none takes the arguments, the call fails.
    if (!variables.find(node.name) || functions.has(node.name)) functions.failCall(node.name, arguments);
    return callValue(lookUp(node.name), arguments);
}

Value Evaluator::call(std::string_view name, Arguments arguments) {
    std::optional<Value> result = tryCall(name, arguments);
    if (!result) functions.failCall(name, arguments);
    return std::move(*result);
}

std::optional<Value> Evaluator::tryCall(std::string_view name, Arguments arguments) {
    for (const Overload* overload : functions.candidates(name, arguments)) {
        // An overload whose guard refuses gives no result, so the next candidate gets its turn.
        if (std::optional<Value> result = tryOverload(*overload, arguments, {})) return result;
    }
    return std::nullopt;
}

Value Evaluator::callValue(const Value& function, Arguments arguments) {
    if (kind(function) != Kind::Function) fail("expected a function to call");
    // Holds the function during the call, since its body may rebind the variable it came from
    // while `callee` still refers to it.
    const Value pinned = pin(function);
    const Function& callee = as<Function>(pinned);
    if (!callee.lambda) return call(callee.name, arguments);
    std::optional<Value> result = tryOverload(*callee.lambda, arguments, callee.captures);
    if (!result) functions.failCall("", arguments);
    return std::move(*result);
}

std::optional<Value> Evaluator::tryOverload(const Overload& overload, Arguments arguments, Arguments captures) {
    checkDepth();
    // Checked anew, since the guard of an overload tried before may have changed the arguments.
    const Fit fit = fitOf(overload, arguments);
    if (fit == Fit::None) return std::nullopt;
    // The second pass checks the fit of the converted arguments, which live until that call
    // returns.
    if (fit == Fit::Converted) return tryOverload(overload, convertArguments(overload, arguments), captures);
    if (overload.definition) return tryDefinition(*overload.definition, arguments, captures);
    if (overload.native) return callNative(overload, arguments);
    return overload.builtIn(Call{*this, heap, arguments, overload.variant});
}

// Captures and parameters go into a function scope, where the guard can see them, and the body
// gets a scope of its own inside it. A guard that is false leaves the result empty, which tells
// the caller to try another overload.
std::optional<Value> Evaluator::tryDefinition(const Definition& definition, Arguments arguments, Arguments captures) {
    const Variables::Scope frame(variables, Variables::Scope::Function);
    const Position caller = position;
    for (std::size_t i = 0; i < captures.size(); ++i) variables.declare(definition.captures[i], captures[i]);
    for (std::size_t i = 0; i < arguments.size(); ++i) variables.declare(definition.parameters[i].name, arguments[i]);
    std::optional<Value> result;
    if (!definition.guard || holds(*definition.guard)) {
        const Variables::Scope body(variables);
        result = runBody(*definition.body);
        // A list that a function returns is not constant, even if it is a literal.
        if (kind(*result) == Kind::Vector && isConst(*result)) result = heap.own(std::move(*result));
    }
    // Restored after a result or a refusal, so that later errors of the caller name the call. An
    // error thrown inside skips this and keeps the place where it arose.
    position = caller;
    return result;
}

Value Evaluator::callNative(const Overload& overload, Arguments arguments) {
    Value result = overload.native(arguments);
    // The host made this object without the ledger, so its size is noted only now. The elements of
    // a host list are tracked one by one for the same reason.
    heap.track(result);
    if (kind(result) == Kind::HostList) {
        for (std::size_t i = 0; i < sizeOf(result); ++i) heap.track(elementAt(result, i));
    }
    return result;
}

}  // namespace chaiscript::inline kelm_engine::detail
