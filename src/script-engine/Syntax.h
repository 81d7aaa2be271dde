#pragma once

#include <forward_list>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <vector>

#include "script-engine/Error.h"
#include "script-engine/Operator.h"
#include "script-engine/Value.h"

namespace chaiscript::inline kelm_engine::detail {

/// Each with its children; those in square brackets may be null.
enum class NodeKind : unsigned char {
    Constant,
    Name,
    Variable,         ///< Declares `name`.
    Reference,        ///< Declares `name`, which '=' binds instead of copying.
    Global,           ///< Declares `name` unless it exists.
    GlobalReference,  ///< The same, and '=' binds it.
    Interpolation,    ///< pieces..., each a Constant or a Block
    VectorLiteral,    ///< elements...
    MapLiteral,       ///< key, value, key, value...
    Lambda,
    Call,            ///< function, arguments...
    NamedCall,       ///< arguments...; calls the function `name`, and only without one a variable of that name.
    Binary,          ///< left, right
    And,             ///< left, right
    Or,              ///< left, right
    Assign,          ///< target, source
    Bind,            ///< target, source
    CompoundAssign,  ///< target, source
    Block,           ///< statements...
    If,              ///< condition, then, [else]; also the conditional operator.
    Loop,            ///< [condition], [step], body
    ForEach,         ///< container, body
    Switch,          ///< subject, cases...
    Case,            ///< [label], body
    Try,             ///< body, [finally], catches...
    Catch,
    Def,
    Return,  ///< [value]
    Break,
    Continue
};

struct Definition;

struct Node {
    NodeKind kind;
    Position position;
    std::pmr::vector<const Node*> children;
    std::string name{};
    Operator op{};
    std::optional<Value> constant{};
    const Definition* definition = nullptr;  ///< For Lambda, Def and Catch.
};

struct Program;

struct Definition {
    struct Parameter {
        std::string type;  ///< Empty for any.
        std::string name;
    };

    const Program* program = nullptr;
    std::vector<std::string> captures;
    std::vector<Parameter> parameters;
    const Node* guard = nullptr;
    const Node* body = nullptr;
};

/// A parsed script. It owns its nodes side by side, so that a tree of any depth is freed without recursion. The
/// functions that it defines keep it alive.
struct Program : std::enable_shared_from_this<Program> {
    std::pmr::monotonic_buffer_resource memory{16 * sizeof(Node)};
    std::pmr::forward_list<Node> nodes{&memory};
    std::forward_list<Definition> definitions;
    const Node* root = nullptr;
};

}  // namespace chaiscript::inline kelm_engine::detail
