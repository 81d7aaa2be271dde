/*
 * Builds a script's syntax tree by recursive descent over a token list made in advance. `parse`
 * creates the Program, which owns the nodes and definitions that the tree links by plain pointers,
 * so the tree is valid only as long as its Program. Statements read expressions, and expressions
 * lead back to statements through lambdas and interpolated strings. All methods share the position
 * `next`, which moves forward except where acceptAfter steps back. The first error ends the parse.
 */
#include "script-engine/Parser.h"

#include <algorithm>
#include <limits>

#include "script-engine/Lexer.h"

namespace chaiscript::inline kelm_engine::detail {
namespace {

// A quoted name may still be one of these. Words such as `switch` and `try` are not listed, so
// they serve as names inside an expression, though at the start of a statement they are read as
// keywords.
constexpr std::string_view reservedWords[] = {"attr",  "auto",   "break", "class",  "continue", "def", "else",
                                              "false", "for",    "fun",   "global", "GLOBAL",   "if",  "Infinity",
                                              "NaN",   "return", "true",  "var",    "while",    "_"};

std::optional<Operator> findOperator(std::string_view symbol) {
    const auto found = std::ranges::find(operators, symbol, &OperatorSyntax::symbol);
    if (found == operators.end()) return std::nullopt;
    // The position in the table is the operator's value: "<=" stands at index 3, which is
    // LessEqual.
    return static_cast<Operator>(found - operators.begin());
}

/// 0 for a token that is no binary operator.
int precedenceOf(const Token& token) {
    // Without this test, a string or quoted name containing "+" could pass for the operator. The 0
    // is below the lowest level that `binary` is called with and so ends its loop.
    if (token.kind != TokenKind::Symbol) return 0;
    if (const auto op = findOperator(token.text)) return operators[static_cast<std::size_t>(*op)].precedence;
    return token.text == "||" ? 1 : token.text == "&&" ? 2 : 0;
}

class Parser {
public:
    Parser(std::string_view script, Program& target, const StackGauge& gauge)
        : tokens(tokenize(script)), program(target), stack(gauge) {}

    const Node* script() {
        const Node* root = statements();
        // `statements` also stops at a closing brace, so one without an opening brace is reported
        // here.
        if (peek().kind != TokenKind::End) expected("a statement");
        return root;
    }

private:
    // Tokens

    const Token& peek() const { return tokens[next]; }
    // Callers look at the token before they take it. As the End token is never taken, `next` stays
    // within the list.
    const Token& take() { return tokens[next++]; }

    bool at(std::string_view text) const {
        // The kind is tested too, so that the string "if" is not mistaken for the keyword.
        return peek().text == text && (peek().kind == TokenKind::Symbol || peek().kind == TokenKind::Word);
    }

    bool atSeparator() const { return peek().kind == TokenKind::LineEnd || at(";"); }
    bool atEndOfBlock() const { return peek().kind == TokenKind::End || at("}"); }

    bool accept(std::string_view text) {
        if (!at(text)) return false;
        ++next;
        return true;
    }

    void skipLineEnds() {
        while (peek().kind == TokenKind::LineEnd) ++next;
    }

    void skipSeparators() {
        while (atSeparator()) ++next;
    }

    /// Accepts `text` as the continuation of a construct, also on a later line.
    bool acceptAfter(void (Parser::*skip)(), std::string_view text) {
        // The position is restored because a skipped line end may be what ends the statement. With
        // `a` on one line and `b` on the next, the search for a dot passes the line end; if it
        // stayed consumed, `b` would be refused for want of a separator.
        const std::size_t start = next;
        (this->*skip)();
        if (accept(text)) return true;
        next = start;
        return false;
    }

    // Semicolons are skipped as well, so `if (a) {}; else {}` is one statement.
    bool acceptClause(std::string_view keyword) { return acceptAfter(&Parser::skipSeparators, keyword); }

    void expect(std::string_view text) {
        if (!accept(text)) expected(concat("'", text, "'"));
    }

    [[noreturn]] void expected(std::string_view what) const {
        std::string found = concat("'", peek().text, "'");
        if (peek().kind == TokenKind::End) found = "the end of the script";
        if (peek().kind == TokenKind::LineEnd) found = "the end of the line";
        failAt(peek().position, concat("expected ", what, ", found ", found));
    }

    void checkDepth() const {
        // Each recursion of the parser passes through prefixed, block or ifStatement, which call
        // this. A new recursive path that avoids all three would need a call of its own.
        if (stack.isExhausted()) failAt(peek().position, "the script is nested too deeply");
    }

    bool atName() const {
        return peek().kind == TokenKind::QuotedName ||
               (peek().kind == TokenKind::Word && std::ranges::count(reservedWords, peek().text) == 0);
    }

    std::string_view name() {
        if (at("class") || at("attr")) refuseClass();
        if (!atName()) expected("a name");
        return take().text;
    }

    [[noreturn]] void refuseClass() const { failAt(peek().position, concat("a script class", needsChaiScript)); }

    /// Calls `item` for each item of a list with commas, and takes the closing bracket.
    template <class Item>
    void listUntil(std::string_view closing, Item item) {
        // An empty list is settled here; after a comma, another item is required.
        if (accept(closing)) return;
        do item();
        while (accept(","));
        expect(closing);
    }

    // Nodes

    Node* make(NodeKind kind, const Token& token, std::initializer_list<const Node*> children = {}) {
        // Adding at the front leaves existing nodes where they are, so pointers to them stay
        // valid. The list of children also takes its memory from the program.
        return &program.nodes.emplace_front(Node{kind, token.position, {children, &program.memory}});
    }

    Node* makeNamed(NodeKind kind, const Token& token, std::string_view text,
                    std::initializer_list<const Node*> children = {}) {
        Node* node = make(kind, token, children);
        node->name = text;
        return node;
    }

    const Node* makeConstant(const Token& token, Value value) {
        Node* node = make(NodeKind::Constant, token);
        node->constant = std::move(value);
        return node;
    }

    Definition& addDefinition(Node& node) {
        Definition& definition = program.definitions.emplace_front();
        definition.program = &program;
        node.definition = &definition;
        return definition;
    }

    // Statements

    const Node* statements() {
        Node* node = make(NodeKind::Block, peek());
        // Separators are skipped before each statement, so `;;` adds no empty one and an empty
        // block has no children.
        for (skipSeparators(); !atEndOfBlock(); skipSeparators()) {
            const Node* statement = compoundStatement();
            if (!statement) {
                statement = simpleStatement();
                // A simple statement needs a separator or the end of the block after it, so `a b`
                // on one line fails. A compound statement needs none, as its closing brace already
                // ends it.
                if (!atSeparator() && !atEndOfBlock()) expected("';' or a line end");
            }
            node->children.push_back(statement);
        }
        return node;
    }

    const Node* block() {
        checkDepth();
        // The opening brace may stand on a later line.
        skipLineEnds();
        expect("{");
        const Node* node = statements();
        expect("}");
        return node;
    }

    /// A statement that ends in a block; null if none starts here.
    const Node* compoundStatement() {
        // When the result is null, no token has been taken, and simpleStatement starts from the
        // same place.
        const Token& start = peek();
        if (at("{")) return block();
        if (accept("if")) return ifStatement(start);
        // The children of a Loop are condition, step and body. Items in braces are evaluated from
        // left to right, unlike function arguments, so the condition is read before the block.
        // Many calls of `make` depend on this.
        if (accept("while")) return make(NodeKind::Loop, start, {parenthesized(), nullptr, block()});
        if (accept("for")) return forStatement(start);
        if (accept("switch")) return switchStatement(start);
        if (accept("try")) return tryStatement(start);
        if (accept("def")) return defStatement(start);
        return nullptr;
    }

    const Node* simpleStatement() {
        const Token& start = peek();
        if (accept("break")) return make(NodeKind::Break, start);
        if (accept("continue")) return make(NodeKind::Continue, start);
        if (!accept("return")) return expression();
        // A line end counts as a separator, so a `return` alone on its line has a null child and
        // does not take its value from the next line.
        return make(NodeKind::Return, start, {atSeparator() || atEndOfBlock() ? nullptr : expression()});
    }

    const Node* ifStatement(const Token& start) {
        checkDepth();
        expect("(");
        const Node* first = expression();
        // In `if (var x = f(); x > 0)`, the part before the semicolon is not the condition. The
        // last line of the method then puts it in a Block ahead of the If; equal pointers mean
        // that there was no such part.
        const Node* condition = accept(";") ? expression() : first;
        expect(")");
        Node* node = make(NodeKind::If, start, {condition, block(), nullptr});
        // The third child stays null without an `else`. An `else if` becomes a nested If there,
        // and take() hands over the `if` token for its position.
        if (acceptClause("else")) node->children[2] = at("if") ? ifStatement(take()) : block();
        return condition == first ? node : make(NodeKind::Block, start, {first, node});
    }

    const Node* forStatement(const Token& start) {
        expect("(");
        // Reading the first part as an expression settles which form this is: in `for (x : list)`
        // a bare name stands before the colon, in `for (x = 0; ...)` an assignment stands before a
        // semicolon. The test of the kinds needs the enumerators from Name to Reference to stay
        // together.
        const Node* first = at(";") ? nullptr : expression();
        if (first && first->kind >= NodeKind::Name && first->kind <= NodeKind::Reference && accept(":")) {
            const Node* container = expression();
            expect(")");
            return makeNamed(NodeKind::ForEach, start, first->name, {container, block()});
        }
        expect(";");
        const Node* condition = at(";") ? nullptr : expression();
        expect(";");
        const Node* step = at(")") ? nullptr : expression();
        expect(")");
        // An omitted condition or step is a null child. The first part is no child of the Loop but
        // precedes it in a Block.
        const Node* loop = make(NodeKind::Loop, start, {condition, step, block()});
        return first ? make(NodeKind::Block, start, {first, loop}) : loop;
    }

    const Node* switchStatement(const Token& start) {
        Node* node = make(NodeKind::Switch, start, {parenthesized()});
        skipLineEnds();
        expect("{");
        for (skipSeparators(); !accept("}"); skipSeparators()) {
            if (!at("case") && !at("default")) expected("'case', 'default' or '}'");
            const Token& label = take();
            // The subject is the Switch's first child and the cases follow in source order. A null
            // label marks `default`.
            node->children.push_back(
                make(NodeKind::Case, label, {label.text == "case" ? parenthesized() : nullptr, block()}));
        }
        return node;
    }

    const Node* tryStatement(const Token& start) {
        // The second child is reserved for `finally`, which is read last, so the handlers always
        // start at the third.
        Node* node = make(NodeKind::Try, start, {block(), nullptr});
        while (acceptClause("catch")) {
            Node* handler = make(NodeKind::Catch, peek());
            // A handler uses a Definition like a function does, so it can have a typed parameter
            // and a guard. Without parentheses it has no parameter.
            Definition& definition = addDefinition(*handler);
            if (accept("(")) {
                definition.parameters.push_back(parameter());
                expect(")");
            }
            guardAndBody(definition);
            node->children.push_back(handler);
        }
        if (acceptClause("finally")) node->children[1] = block();
        return node;
    }

    const Node* defStatement(const Token& start) {
        Node* node = makeNamed(NodeKind::Def, start, name());
        // `def A::f` would define a method of a class.
        if (at("::")) refuseClass();
        Definition& definition = addDefinition(*node);
        parameters(definition);
        guardAndBody(definition);
        return node;
    }

    Definition::Parameter parameter() {
        const std::string first(name());
        // Two names are a type and a parameter, one is a parameter without a type: `int x` gives
        // {"int", "x"} and `x` gives {"", "x"}.
        if (atName()) return {first, std::string(name())};
        return {"", first};
    }

    void parameters(Definition& definition) {
        // The parentheses are optional: `def f { 1 }` has no parameters.
        if (accept("(")) listUntil(")", [&] { definition.parameters.push_back(parameter()); });
    }

    void guardAndBody(Definition& definition) {
        skipLineEnds();
        // Read with `conditional`, so a guard cannot be an assignment unless it is in parentheses.
        if (accept(":")) definition.guard = conditional();
        definition.body = block();
    }

    // Expressions, from the loosest binding to the tightest

    const Node* parenthesized() {
        expect("(");
        const Node* node = expression();
        expect(")");
        return node;
    }

    const Node* expression() {
        const Node* target = conditional();
        // Comparisons such as == and <= also end in '=', but `conditional` has already consumed
        // them as binary operators, so what remains is an assignment.
        if (peek().kind != TokenKind::Symbol || !peek().text.ends_with('=')) return target;
        const Token& symbol = take();
        // The right side is a whole expression, so `a = b = c` groups as `a = (b = c)`.
        Node* node = makeNamed(NodeKind::CompoundAssign, symbol, symbol.text, {target, expression()});
        const bool isReference = target->kind == NodeKind::Reference || target->kind == NodeKind::GlobalReference;
        if (symbol.text == ":=" || (symbol.text == "=" && isReference)) {
            // Dropping the '=' leaves the operator: "+=" gives "+", hence Add. For a plain "="
            // nothing is left, no operator matches and the node becomes an Assign.
            node->kind = NodeKind::Bind;
        } else if (const auto op = findOperator(symbol.text.substr(0, symbol.text.size() - 1))) {
            node->op = *op;
        } else {
            node->kind = NodeKind::Assign;
        }
        return node;
    }

    const Node* conditional() {
        const Node* condition = binary(1);
        if (!at("?")) return condition;
        const Token& symbol = take();
        // Both branches recurse, so `a ? b : c ? d : e` groups to the right. The result is the
        // same If node that a statement makes. The colon may start a later line, the question mark
        // may not.
        const Node* whenTrue = conditional();
        skipLineEnds();
        expect(":");
        return make(NodeKind::If, symbol, {condition, whenTrue, conditional()});
    }

    const Node* binary(int minPrecedence) {
        const Node* left = prefixed();
        for (int precedence = 0; (precedence = precedenceOf(peek())) >= minPrecedence;) {
            const Token& symbol = take();
            // The right side accepts only operators that bind tighter, which groups equal ones to
            // the left. In `a - b - c`, level 9 asks for 10 on the right, gets `b` alone, and the
            // loop then subtracts `c` from `a - b`. In `a + b * c`, the product has level 10 and
            // goes to the right side.
            Node* node = make(NodeKind::Binary, symbol, {left, binary(precedence + 1)});
            if (const auto op = findOperator(symbol.text)) {
                node->op = *op;
            } else {
                node->kind = symbol.text == "&&" ? NodeKind::And : NodeKind::Or;
            }
            left = node;
        }
        return left;
    }

    const Node* prefixed() {
        checkDepth();
        // Allows a line break after an operator, a comma or an opening bracket, since an operand
        // is read next.
        skipLineEnds();
        if (!at("-") && !at("+") && !at("!") && !at("~") && !at("++") && !at("--")) return postfixed();
        const Token& symbol = take();
        // A prefix operator is a call by name with one argument. The operand includes its
        // postfixes, so `-a.b()` negates the result of the call.
        return makeNamed(NodeKind::NamedCall, symbol, symbol.text, {prefixed()});
    }

    const Node* postfixed() {
        const Token& start = peek();
        for (const Node* node = primary();;) {
            const Token& token = peek();
            // An opening bracket counts only on the same line; on the next one it starts a new
            // statement. A dot may start a later line, so that chains of calls can be broken up.
            if (accept("(")) {
                node = withArguments(make(NodeKind::Call, start, {node}));
            } else if (accept("[")) {
                node = makeNamed(NodeKind::NamedCall, token, "[]", {node, expression()});
                expect("]");
            } else if (acceptAfter(&Parser::skipLineEnds, ".")) {
                skipLineEnds();
                Node* call = makeNamed(NodeKind::NamedCall, token, name(), {node});
                // `a.size` and `a.size()` give the same node, with the object as first child and
                // any arguments after it.
                node = accept("(") ? withArguments(call) : call;
            } else {
                return node;
            }
        }
    }

    const Node* withArguments(Node* call) {
        listUntil(")", [&] { call->children.push_back(expression()); });
        return call;
    }

    const Node* primary() {
        const Token& start = peek();
        if (start.kind == TokenKind::Number) return makeConstant(start, take().number.toConstant());
        if (start.kind == TokenKind::String) return stringLiteral();
        // Comes before the keywords, so keywordExpression sees reserved words and tokens that
        // start no value.
        if (atName()) return makeNamed(NodeKind::Name, start, take().text);
        if (at("(")) return parenthesized();
        if (accept("[")) return containerLiteral(start);
        return keywordExpression();
    }

    const Node* keywordExpression() {
        const Token& start = peek();
        if (accept("true") || accept("false")) return makeConstant(start, constant(start.text == "true"));
        if (accept("Infinity")) return makeConstant(start, constant(std::numeric_limits<double>::infinity()));
        if (accept("NaN")) return makeConstant(start, constant(std::numeric_limits<double>::quiet_NaN()));
        if (accept("fun")) return lambda(start);
        if (accept("global") || accept("GLOBAL")) {
            // The kind matters later: `expression` turns a plain '=' after either form with '&'
            // into a Bind.
            const NodeKind kind = accept("&") ? NodeKind::GlobalReference : NodeKind::Global;
            return makeNamed(kind, start, name());
        }
        if (accept("var") || accept("auto")) {
            const NodeKind kind = accept("&") ? NodeKind::Reference : NodeKind::Variable;
            return makeNamed(kind, start, name());
        }
        if (at("class") || at("attr")) refuseClass();
        expected("a value");
    }

    const Node* stringPiece() {
        const Token& token = take();
        return makeConstant(token, constant(token.string));
    }

    const Node* stringLiteral() {
        // The tokens alternate between text and code: "a${x}b" gives the children "a", a block
        // with `x`, and "b". An empty `${}` adds no block, but a string token must still follow
        // its brace.
        const Node* first = stringPiece();
        if (!at("${")) return first;
        Node* node = make(NodeKind::Interpolation, peek(), {first});
        while (accept("${")) {
            if (const Node* piece = statements(); !piece->children.empty()) node->children.push_back(piece);
            expect("}");
            if (peek().kind != TokenKind::String) expected("the rest of the string");
            node->children.push_back(stringPiece());
        }
        return node;
    }

    const Node* containerLiteral(const Token& start) {
        Node* node = make(NodeKind::VectorLiteral, start);
        listUntil("]", [&] {
            node->children.push_back(conditional());
            // The first item decides for the whole literal: a colon after it makes a map, whose
            // children then alternate between key and value, and each later item must have a colon
            // too. An empty `[]` is a vector.
            if (node->children.size() == 1 && at(":")) node->kind = NodeKind::MapLiteral;
            if (node->kind == NodeKind::MapLiteral) {
                expect(":");
                node->children.push_back(conditional());
            } else if (node->children.size() == 1 && accept("..")) {
                // `[1..5]` replaces the literal by a call of generate_range with both ends. The
                // closing bracket is checked at once, since a comma would make listUntil add
                // another item to that call.
                node = makeNamed(NodeKind::NamedCall, start, "generate_range", {node->children[0], conditional()});
                if (!at("]")) expected("']'");
            }
        });
        return node;
    }

    const Node* lambda(const Token& start) {
        Node* node = make(NodeKind::Lambda, start);
        Definition& definition = addDefinition(*node);
        // Captures are bare names in optional brackets, as in `fun[x](y) { x + y }`. Unlike `def`,
        // a lambda takes no guard.
        if (accept("[")) listUntil("]", [&] { definition.captures.emplace_back(name()); });
        parameters(definition);
        definition.body = block();
        return node;
    }

    // Const and complete from the start, so references to tokens, such as `start` and `symbol`,
    // stay valid while `next` moves on.
    const std::vector<Token> tokens;
    std::size_t next = 0;
    Program& program;
    const StackGauge& stack;
};

}  // namespace

std::shared_ptr<Program> parse(std::string_view script, const StackGauge& stack) {
    // The Program must exist first, as definitions store its address while the tree is built. If
    // parsing fails, the partial tree goes with it.
    auto program = std::make_shared<Program>();
    program->root = Parser(script, *program, stack).script();
    return program;
}

}  // namespace chaiscript::inline kelm_engine::detail
