#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "script-engine/Error.h"
#include "script-engine/Number.h"

namespace chaiscript::inline kelm_engine::detail {

enum class TokenKind : unsigned char { Word, QuotedName, Symbol, Number, String, LineEnd, End };

struct Token {
    TokenKind kind;
    Position position;
    std::string_view text;  ///< As written in the script; without the backquotes for a QuotedName.
    Number number{};        ///< Also for a character literal.
    std::string string{};   ///< A String's characters, with the escapes resolved.
};

/// The script's tokens, the last of them End. They refer to `script`. A line end within round or square brackets is
/// no token. "a${x}b" gives the String a, the Symbol ${, the tokens of x, the Symbol } and the String b.
/// Throws an error with its position for text that is no token.
std::vector<Token> tokenize(std::string_view script);

}  // namespace chaiscript::inline kelm_engine::detail
