// The language's standard library: tables of built-in overloads, one Library*.cpp for each subject.
#pragma once

#include <initializer_list>
#include <string_view>

#include "script-engine/Evaluator.h"
#include "script-engine/Overload.h"

namespace chaiscript::inline kelm_engine::detail {

/// Built on first use and never changed, so that every engine can read the same one.
const FunctionTable& standardLibrary();

/// What a built-in body is given. The arguments fit its parameters until it calls back into the script.
struct Call {
    Evaluator& engine;
    Heap& heap;
    Arguments arguments;
    int variant;

    const Value& operator[](std::size_t index) const { return arguments[index]; }
    std::string& text(std::size_t index) const { return as<std::string>(arguments[index]); }
};

/// Fills a FunctionTable.
class Library {
public:
    explicit Library(FunctionTable& target) : table(target) {}

    void add(std::string_view name, std::initializer_list<Parameter> parameters, Value (*body)(const Call&),
             int variant = 0);

private:
    FunctionTable& table;
};

/// The parameters of built-in overloads.
namespace takes {

inline constexpr Parameter any{anyKind};
inline constexpr Parameter number{numberKinds};
inline constexpr Parameter boolean{only(Kind::Bool)};
inline constexpr Parameter string{only(Kind::String)};
inline constexpr Parameter vector{only(Kind::Vector)};
inline constexpr Parameter map{only(Kind::Map)};
inline constexpr Parameter pair{only(Kind::Pair)};
inline constexpr Parameter range{only(Kind::Range)};
inline constexpr Parameter function{only(Kind::Function)};
inline constexpr Parameter list{vector.kinds | only(Kind::HostList)};
inline constexpr Parameter sequence{list.kinds | string.kinds};
inline constexpr Parameter container{sequence.kinds | map.kinds | range.kinds};

constexpr Parameter changed(Parameter parameter) {
    return {parameter.kinds, true};
}

}  // namespace takes

void addOperators(Library& library);
void addStringFunctions(Library& library);
void addContainerMembers(Library& library);
void addAlgorithms(Library& library);

/// `a == b`, and false where the two cannot be compared.
bool areEqual(Evaluator& engine, const Value& a, const Value& b);

}  // namespace chaiscript::inline kelm_engine::detail
