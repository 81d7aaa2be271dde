/*
 * Runs the statement nodes of a script and tells its jumps apart from ordinary completion through
 * the shared member `flow`. A jump sets `flow` and returns normally; runStatements then stops
 * early, and the enclosing loop, switch or body takes the jump in by setting `flow` back to
 * Normal. Script errors travel as C++ exceptions instead, with `position` saved and restored
 * around handlers so that it still tells where the failure arose.
 */
#include <exception>
#include <utility>

#include "script-engine/Evaluator.h"
#include "script-engine/Sequence.h"

namespace chaiscript::inline kelm_engine::detail {

/// Runs a script or a function's body, which is where `return` ends.
Value Evaluator::runBody(const Node& block) {
    Value result = runStatements(block);
    // Resets `flow` before the check, so that neither a `return` nor a stray `break` carries over
    // into the caller's statements.
    const Flow ending = std::exchange(flow, Flow::Normal);
    if (ending == Flow::Break || ending == Flow::Continue) fail("expected a loop around 'break' or 'continue'");
    return result;
}

Value Evaluator::runStatements(const Node& block) {
    for (const Node* statement : block.children) {
        Value result = evaluate(*statement);
        // A jump ends the block at once and its value is passed on; otherwise the last statement
        // gives the block its value.
        if (flow != Flow::Normal || statement == block.children.back()) return result;
    }
    return {};
}

Value Evaluator::runBlock(const Node& node) {
    const Variables::Scope scope(variables);
    return runStatements(node);
}

Value Evaluator::runIf(const Node& node) {
    const Node* branch = node.children[holds(*node.children[0]) ? 1 : 2];
    return branch ? evaluate(*branch) : Value();
}

/// Takes in the `break` or `continue` that ended a loop's body.
bool Evaluator::leavesLoop() {
    // Return stays set, because runBody has to see it. Break and Continue are both cleared, but
    // only Break gives true, so after `continue` a loop still runs its step.
    return flow == Flow::Return || std::exchange(flow, Flow::Normal) == Flow::Break;
}

Value Evaluator::runLoop(const Node& node) {
    const Variables::Scope scope(variables);
    const Node* condition = node.children[0];
    const Node* step = node.children[1];
    while (!condition || holds(*condition)) {
        Value result = evaluate(*node.children[2]);
        if (leavesLoop()) return flow == Flow::Return ? result : Value();
        if (step) evaluate(*step);
    }
    return {};
}

Value Evaluator::runForEach(const Node& node) {
    for (Range range = rangeOf(heap, evaluate(*node.children[0])); !isEmpty(range);) {
        // A new scope for each pass, or declaring the same name again would fail on the second
        // one.
        const Variables::Scope scope(variables);
        // The previous pass may have moved `position` into the body, while takeFront can still
        // fail here if the body shrank the sequence.
        position = node.position;
        variables.declare(node.name, takeFront(range));
        Value result = evaluate(*node.children[1]);
        if (leavesLoop()) return flow == Flow::Return ? result : Value();
    }
    return {};
}

Value Evaluator::runSwitch(const Node& node) {
    const Variables::Scope scope(variables);
    const Value subject = evaluate(*node.children[0]);
    bool matched = false;
    for (const Node* branch : std::span(node.children).subspan(1)) {
        const Node* label = branch->children[0];
        // Once a case has matched, later labels are not evaluated and their bodies run too, until
        // a jump. With subject 2 and cases 1, 2, 3, the body of 1 is skipped and those of 2 and 3
        // run. A case without a label matches wherever it stands.
        matched = matched || !label || isTrue(apply(Operator::Equal, subject, evaluate(*label)));
        if (!matched) continue;
        Value result = evaluate(*branch->children[1]);
        // `continue` belongs to a loop around the switch, so unlike `break` it is left set.
        if (flow == Flow::Return || flow == Flow::Continue) return result;
        if (std::exchange(flow, Flow::Normal) == Flow::Break) break;
    }
    return {};
}

// Handlers and finally blocks run outside the C++ handlers, inside which MSVC has not yet given the stack back.
Value Evaluator::runWithHandlers(const Node& node) {
    std::exception_ptr failure;
    Value thrown;
    try {
        return evaluate(*node.children[0]);
    } catch (const Value& value) {
        failure = std::current_exception();
        thrown = value;
    } catch (const std::exception& error) {
        failure = std::current_exception();
        thrown = heap.make(std::runtime_error(error.what()));
    }
    const Position origin = position;
    for (const Node* handler : std::span(node.children).subspan(2)) {
        const Definition& definition = *handler->definition;
        const Variables::Scope scope(variables);
        if (!definition.parameters.empty()) {
            // Only an exact fit is accepted, so a thrown value is not converted to suit a handler.
            // A handler without parameters takes anything.
            if (fitOf(functions.parameterOfType(definition.parameters[0].type), thrown) != Fit::AsIs) continue;
            variables.declare(definition.parameters[0].name, thrown);
        }
        if (!definition.guard || holds(*definition.guard)) return evaluate(*definition.body);
    }
    // Guards that turned the failure down may have moved `position`.
    position = origin;
    std::rethrow_exception(failure);
}

Value Evaluator::runTry(const Node& node) {
    const Node* finally = node.children[1];
    if (!finally) return runWithHandlers(node);

    std::exception_ptr failure;
    Value result;
    try {
        result = runWithHandlers(node);
    } catch (...) {
        failure = std::current_exception();
    }
    const Position origin = position;
    // With a jump still pending, runStatements would stop after the first statement of the finally
    // block.
    const Flow interrupted = std::exchange(flow, Flow::Normal);
    Value last = evaluate(*finally);
    if (failure) {
        // A pending failure wins over a jump made in the finally block.
        flow = Flow::Normal;
        position = origin;
        std::rethrow_exception(failure);
    }
    // A jump in the finally block replaces the interrupted one. After `return 1` in the body and a
    // finally block that ends normally, `flow` becomes Return again and 1 is returned.
    if (flow != Flow::Normal || interrupted == Flow::Normal) return last;
    flow = interrupted;
    return result;
}

Value Evaluator::runDef(const Node& node) {
    functions.add(node.name, overloadOf(*node.definition));
    return {};
}

Value Evaluator::runJump(const Node& node) {
    // Evaluated before `flow` is set, because a function called in the expression ends in runBody,
    // which would reset it.
    Value result = node.kind == NodeKind::Return && node.children[0] ? evaluate(*node.children[0]) : Value();
    flow = node.kind == NodeKind::Return ? Flow::Return : node.kind == NodeKind::Break ? Flow::Break : Flow::Continue;
    return result;
}

}  // namespace chaiscript::inline kelm_engine::detail
