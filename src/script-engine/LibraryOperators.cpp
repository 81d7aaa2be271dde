// Operators as functions. The evaluator works out binary operators on two numbers itself and calls these for the rest.
#include <array>

#include "script-engine/Library.h"
#include "script-engine/Number.h"
#include "script-engine/Sequence.h"

namespace chaiscript::inline kelm_engine::detail {
namespace {

using namespace takes;

// Registers the script's operators as overloads named by their symbols. Binary operators come from
// a loop over the operators table, with the Operator as the variant that shared bodies read back
// through operatorOf; unary operators and assignments are listed one by one. Arithmetic goes
// through number helpers and yields a new value or is stored back in the left operand. Equality of
// lists, maps and pairs asks areEqual about their parts, which calls == through the engine again,
// so nested containers are compared by these same overloads.
constexpr Number one{Kind::Int, 1};
// All bits set is -1 in two's complement. It serves as a factor for the unary minus and as a mask
// for ~, where 5 xor -1 gives -6.
constexpr Number minusOne{Kind::Int, ~std::uint64_t{0}};

Operator operatorOf(const Call& call) {
    return static_cast<Operator>(call.variant);
}

/// The number with `op` applied to it and `operand`, as a new constant.
Value combined(const Value& value, Operator op, Number operand) {
    return calculate(op, Number::of(value), operand).toConstant();
}

// Returns the target itself and not a copy, so the result of ++x or x += 2 is still the variable.
Value update(const Value& target, Operator op, Number operand) {
    calculate(op, Number::of(target), operand).storeIn(target);
    return target;
}

template <class T>
Value compareAs(const Call& call) {
    return box(compare(operatorOf(call), as<T>(call[0]), as<T>(call[1])));
}

Value compareLists(const Call& call) {
    Range a = rangeOf(call.heap, call[0]);
    Range b = rangeOf(call.heap, call[1]);
    // Different ends settle the matter before any element is compared: [1, 2] and [1, 2, 3] end at
    // 2 and 3.
    bool equal = a.end == b.end;
    while (equal && !isEmpty(a)) equal = areEqual(call.engine, takeFront(a), takeFront(b));
    // One body serves both operators: unequal lists give false for == and true for !=, because the
    // finding is compared with what the operator asks for.
    return box(equal == (operatorOf(call) == Operator::Equal));
}

Value comparePairs(const Call& call) {
    // Copied and not referenced, because areEqual calls back into the engine, and the arguments
    // need not stay as they are meanwhile.
    const Pair a = as<Pair>(call[0]);
    const Pair b = as<Pair>(call[1]);
    const bool equal = areEqual(call.engine, a.first, b.first) && areEqual(call.engine, a.second, b.second);
    return box(equal == (operatorOf(call) == Operator::Equal));
}

/// As in C++, the result of an assignment is a reference.
Value assigned(const Call& call) {
    call.heap.track(call[0]);
    Value reference = pin(call[0]);
    Cell::of(reference).isReference = true;
    return reference;
}

template <class T>
Value assignAs(const Call& call) {
    // The copy is complete before the target is touched, so a value can be assigned to itself, and
    // a list can be replaced by one of its own elements.
    const Value copy = call.heap.copy(call[1]);
    // After the swap, copy holds the target's old contents. Both sides have changed, so both are
    // tracked, the target in assigned.
    std::swap(as<T>(call[0]), as<T>(copy));
    call.heap.track(copy);
    return assigned(call);
}

Value assignHostList(const Call& call) {
    const Cell& target = Cell::of(call[0]);
    // The parameter list lets any two host lists through, while the list's assign receives bare
    // addresses and no types. Equal types therefore have to be established first, and a mismatch
    // is reported as a failed call of =.
    if (*target.type != *Cell::of(call[1]).type) call.engine.functions.failCall("=", call.arguments);
    call.heap.makeRoom(call[0], sizeOf(call[1]));
    target.type->list->assign(target.address(), Cell::of(call[1]).address());
    return assigned(call);
}

// A function is not overwritten in place as other values are: the target is bound to a copy of the
// new one.
Value assignByBinding(const Call& call) {
    rebind(call[0], call.heap.copy(call[1]));
    return call[0];
}

void addBinary(Library& library, Operator op) {
    const std::string_view symbol = symbolOf(op);
    const int variant = static_cast<int>(op);
    library.add(
        symbol, {number, number}, [](const Call& call) { return applyToNumbers(operatorOf(call), call[0], call[1]); },
        variant);
    // Only operators that do not compare get a compound assignment, such as += from +. Adding = to
    // < would give <=, which is a comparison in its own right.
    if (isComparison(op)) {
        library.add(symbol, {string, string}, compareAs<std::string>, variant);
    } else {
        library.add(
            concat(symbol, "="), {changed(number), number},
            [](const Call& call) { return update(call[0], operatorOf(call), Number::of(call[1])); }, variant);
    }
    // Booleans, lists, maps and pairs have equality but no order, so < and the like are not
    // registered for them.
    if (op == Operator::Equal || op == Operator::NotEqual) {
        library.add(symbol, {boolean, boolean}, compareAs<bool>, variant);
        library.add(symbol, {list, list}, compareLists, variant);
        library.add(symbol, {map, map}, compareLists, variant);
        library.add(symbol, {pair, pair}, comparePairs, variant);
    }
}

void addUnary(Library& library) {
    library.add("!", {boolean}, [](const Call& call) { return box(!as<bool>(call[0])); });
    // Multiplying by an Int puts the unary plus under the same conversion rules as the unary
    // minus, and the result is a new constant and not the operand.
    library.add("+", {number}, [](const Call& call) { return combined(call[0], Operator::Multiply, one); });
    library.add("-", {number}, [](const Call& call) { return combined(call[0], Operator::Multiply, minusOne); });
    library.add("~", {number}, [](const Call& call) { return combined(call[0], Operator::BitXor, minusOne); });
    library.add("++", {changed(number)}, [](const Call& call) { return update(call[0], Operator::Add, one); });
    library.add("--", {changed(number)}, [](const Call& call) { return update(call[0], Operator::Subtract, one); });
}

void addAssignments(Library& library) {
    library.add("=", {changed(number), number}, [](const Call& call) { return call.engine.assign(call[0], call[1]); });
    library.add("=", {changed(boolean), boolean}, assignAs<bool>);
    library.add("=", {changed(string), string}, assignAs<std::string>);
    library.add("=", {changed(vector), vector}, assignAs<Vector>);
    library.add("=", {changed(map), map}, assignAs<Map>);
    library.add("=", {changed(pair), pair}, assignAs<Pair>);
    library.add("=", {changed(range), range}, assignAs<Range>);
    library.add("=", {changed(function), function}, assignByBinding);
    library.add("=", {{only(Kind::HostList), true}, {only(Kind::HostList)}}, assignHostList);
}

}  // namespace

bool areEqual(Evaluator& engine, const Value& a, const Value& b) {
    // tryCall can come back without a result, and that counts as not equal, so callers can compare
    // any two values without checking their kinds.
    const std::optional<Value> result = engine.tryCall("==", std::array{a, b});
    return result && engine.isTrue(*result);
}

void addOperators(Library& library) {
    // The index is cast to an Operator, so the table has to list the operators in the order of the
    // enum.
    for (std::size_t i = 0; i < operators.size(); ++i) addBinary(library, static_cast<Operator>(i));
    addUnary(library);
    addAssignments(library);
    library.add("eq", {any, any}, [](const Call& call) { return box(areEqual(call.engine, call[0], call[1])); });
}

}  // namespace chaiscript::inline kelm_engine::detail
