// The helpers that walk a container. They walk a Range, which stays safe whatever a callback does to the container.
#include <algorithm>
#include <array>

#include "script-engine/Library.h"
#include "script-engine/Number.h"
#include "script-engine/Sequence.h"

namespace chaiscript::inline kelm_engine::detail {
namespace {

using namespace takes;

// Implements the functions that apply a script function or an operator across a container:
// mapping, filtering, folding, searching, cutting and zipping. The walkers turn an argument into a
// Range with elements, take elements from it until it is empty, and gather what they produce in a
// result made beforehand. callBack and passes hand one element to the script's function, and folds
// assign each outcome to the running result. Some bodies serve several names and tell them apart
// by the variant, the number of arguments or the kind of an argument. A few plain number helpers,
// such as generate_range and odd, are registered along with them.
Range elements(const Call& call, std::size_t argument = 0) {
    return rangeOf(call.heap, call[argument]);
}

// Takes argument 1 as the function, so an overload that has its function elsewhere, or passes it
// two values, calls the engine directly.
Value callBack(const Call& call, const Value& element) {
    return call.engine.callValue(call[1], {&element, 1});
}

bool passes(const Call& call, const Value& element) {
    return call.engine.isTrue(callBack(call, element));
}

// Both are taken by value: using up rest here does not shorten the caller's Range.
Value appendAll(const Call& call, Value target, Range rest) {
    while (!isEmpty(rest)) append(call.heap, target, takeFront(rest));
    return target;
}

Value forEach(const Call& call) {
    for (Range rest = elements(call); !isEmpty(rest);) callBack(call, takeFront(rest));
    return {};
}

Value transform(const Call& call) {
    Value result = makeSequenceLike(call.heap, call[0]);
    for (Range rest = elements(call); !isEmpty(rest);) append(call.heap, result, callBack(call, takeFront(rest)));
    return result;
}

Value filter(const Call& call) {
    Value result = makeSequenceLike(call.heap, call[0]);
    for (Range rest = elements(call); !isEmpty(rest);) {
        // Kept in a local because takeFront moves the range on, while the element is needed twice,
        // for the test and for the result.
        const Value element = takeFront(rest);
        if (passes(call, element)) append(call.heap, result, element);
    }
    return result;
}

/// The function is given the element first and the running result second, which keeps the type of the initial value.
Value foldLeft(const Call& call) {
    // The loop assigns to result, so without this copy a variable passed as the initial value
    // would change with it.
    Value result = call.heap.copy(call[2]);
    for (Range rest = elements(call); !isEmpty(rest);) {
        call.engine.assign(result, call.engine.callValue(call[1], std::array{takeFront(rest), result}));
    }
    return result;
}

// The running result comes first and the element second, the other way round from foldLeft. For
// [1, 2, 3] the calls are f(1, 2) and then f(that, 3), and each outcome is assigned to a copy of
// the first element.
Value reduce(const Call& call) {
    Range rest = elements(call);
    // Checked before anything is taken, so a single element is an error and not its own result.
    if (rest.end - rest.begin < 2) fail("expected at least two elements for 'reduce'");
    Value result = call.heap.copy(takeFront(rest));
    while (!isEmpty(rest)) {
        call.engine.assign(result, call.engine.callValue(call[1], std::array{result, takeFront(rest)}));
    }
    return result;
}

// The running result starts as a double and is assigned to, so the sum of [1, 2] is the double 3.
// An empty container gives the initial value, 0 for sum and 1 for product.
Value accumulate(const Call& call, Operator op, double initial) {
    Value result = box(initial);
    for (Range rest = elements(call); !isEmpty(rest);) {
        call.engine.assign(result, call.engine.apply(op, takeFront(rest), result));
    }
    return result;
}

// Stops at the first match, so a script function is not called for the elements after it. An empty
// container gives false.
template <class Predicate>
bool anyElement(const Call& call, Predicate predicate) {
    for (Range rest = elements(call); !isEmpty(rest);) {
        if (predicate(takeFront(rest))) return true;
    }
    return false;
}

void addSearches(Library& library) {
    library.add("any_of", {container, function}, [](const Call& call) {
        return box(anyElement(call, [&](const Value& element) { return passes(call, element); }));
    });
    // Asks whether some element fails and negates the answer, so the walk ends at the first
    // failure and an empty container gives true.
    library.add("all_of", {container, function}, [](const Call& call) {
        return box(!anyElement(call, [&](const Value& element) { return !passes(call, element); }));
    });
    // An element that cannot be compared with the wanted value is passed over, and does not end
    // the search with an error.
    library.add("contains", {container, any}, [](const Call& call) {
        return box(anyElement(call, [&](const Value& element) { return areEqual(call.engine, element, call[1]); }));
    });
    // The function gets the element first and the wanted value second.
    library.add("contains", {container, any, function}, [](const Call& call) {
        return box(anyElement(call, [&](const Value& element) {
            return call.engine.isTrue(call.engine.callValue(call[2], std::array{element, call[1]}));
        }));
    });
}

Value reverse(const Call& call) {
    Value result = makeSequenceLike(call.heap, call[0]);
    // The end is one past the last element, so it is lowered before the read: a range from 0 to 3
    // is read at 2, 1 and 0.
    for (Range rest = elements(call); !isEmpty(rest);) append(call.heap, result, elementAt(rest.sequence, --rest.end));
    return result;
}

// Elements are added to a copy, so the first argument keeps its contents even when both arguments
// are the same container.
Value concatenate(const Call& call) {
    return appendAll(call, call.heap.copy(call[0]), elements(call, 1));
}

enum Side { Take, Drop };

/// Keeps one side of a cut that comes after a number of elements, or before the first that fails a test.
Value cut(const Call& call) {
    Value result = makeSequenceLike(call.heap, call[0]);
    Range rest = elements(call);
    const std::optional<Number> count = isNumber(call[1]) ? std::optional(Number::of(call[1])) : std::nullopt;
    // Counted from begin, as a Range need not start at 0. The place found becomes the end for Take
    // and the begin for Drop: cutting [5, 6, 7] at 2 keeps 5 and 6, or 7 alone.
    std::size_t place = rest.begin;
    // The count is compared as a Number and never converted to a size, so a negative one stops the
    // loop at once and one beyond the length stops at the end of the range, both without an error.
    while (place < rest.end && (count ? compareNumbers(Operator::Less, {Kind::LongLong, place - rest.begin}, *count)
                                      : passes(call, elementAt(rest.sequence, place)))) {
        ++place;
    }
    (call.variant == Take ? rest.end : rest.begin) = place;
    return appendAll(call, result, rest);
}

/// `zip` makes a list of each two elements; `zip_with` has a function as its first argument for that.
Value zip(const Call& call) {
    // The two containers are the last two arguments: first is 0 for zip, and 1 for zip_with, whose
    // function is argument 0.
    const std::size_t first = call.arguments.size() - 2;
    Value result = call.heap.make(Vector());
    // The shorter container decides the length, and what is left of the longer one is ignored.
    for (Range a = elements(call, first), b = elements(call, first + 1); !isEmpty(a) && !isEmpty(b);) {
        const std::array both{takeFront(a), takeFront(b)};
        append(call.heap, result,
               first == 1 ? call.engine.callValue(call[0], both)
                          : call.heap.make(Vector{call.heap.copy(both[0]), call.heap.copy(both[1])}));
    }
    return result;
}

// Both bounds are included, and the elements have the type of the first argument: 1 and 4 give 1,
// 2, 3, 4.
Value generateRange(const Call& call) {
    Value result = call.heap.make(Vector());
    const Number last = Number::of(call[1]);
    Number next = Number::of(call[0]);
    const double length = last.to(Kind::Double).real - next.to(Kind::Double).real;
    // The room is only an estimate, one short for whole numbers, as 4 - 1 is 3 for four elements.
    // The limit also keeps the double within what can be converted to a size.
    if (length > 0) call.heap.makeRoom(result, static_cast<std::size_t>(std::min(length, double{maxHeapBytes})));
    while (compareNumbers(Operator::LessEqual, next, last)) {
        append(call.heap, result, next.toValue());
        // The sum is converted back to the type of the first argument and can then wrap round, as
        // 127 + 1 does to -128 in a signed type of 8 bits. With 127 as the last value the loop
        // condition alone would hold for ever. A floating-point value so large that adding 1
        // leaves it the same ends the loop too.
        const Number current = std::exchange(next, calculate(Operator::Add, next, {Kind::Int, 1}).to(next.kind));
        if (!compareNumbers(Operator::Greater, next, current)) break;  // The type has no higher value.
    }
    return result;
}

// Gives back one of the arguments itself. When neither is preferred, as with equal values, it is
// the second, for max and min alike.
Value choose(const Call& call, Operator preferFirst) {
    return call[call.engine.isTrue(call.engine.apply(preferFirst, call[0], call[1])) ? 0 : 1];
}

bool isOdd(const Value& value) {
    // Compared with 0 and not with 1, because the remainder of a negative odd number is -1.
    return calculate(Operator::Remainder, Number::of(value), {Kind::Int, 2}).bits != 0;
}

}  // namespace

void addAlgorithms(Library& library) {
    library.add("for_each", {container, function}, forEach);
    library.add("map", {container, function}, transform);
    library.add("filter", {container, function}, filter);
    library.add("foldl", {container, function, any}, foldLeft);
    library.add("reduce", {container, function}, reduce);
    library.add("sum", {container}, [](const Call& call) { return accumulate(call, Operator::Add, 0); });
    library.add("product", {container}, [](const Call& call) { return accumulate(call, Operator::Multiply, 1); });
    addSearches(library);
    library.add("reverse", {container}, reverse);
    library.add("concat", {sequence, container}, concatenate);
    // The test in cut relies on these parameter lists: take and drop accept only a number as
    // argument 1, the two _while forms only a function.
    library.add("take", {container, number}, cut, Take);
    library.add("drop", {container, number}, cut, Drop);
    library.add("take_while", {container, function}, cut, Take);
    library.add("drop_while", {container, function}, cut, Drop);
    library.add("zip", {container, container}, zip);
    library.add("zip_with", {function, container, container}, zip);
    library.add("generate_range", {number, number}, generateRange);
    library.add("max", {any, any}, [](const Call& call) { return choose(call, Operator::Greater); });
    library.add("min", {any, any}, [](const Call& call) { return choose(call, Operator::Less); });
    library.add("odd", {number}, [](const Call& call) { return box(isOdd(call[0])); });
    library.add("even", {number}, [](const Call& call) { return box(!isOdd(call[0])); });
}

}  // namespace chaiscript::inline kelm_engine::detail
