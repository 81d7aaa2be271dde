// What the scripts' string functions are made of. All of them work on bytes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Format/External/ProductLibrary/Common/scripting/ScriptingCommon.h"

namespace kelm::format::external::productlibrary::common::scripting {

/// Appends the piece that each delimiter ends, and the text after the last one unless it is empty.
void splitAtChar(std::string_view text, char delimiter, std::vector<std::string>& pieces);

/// Erases the characters at the front of `text` for which the predicate holds.
void trimLeft(std::string& text, std::function<bool(char)> predicate);

/// Erases the characters at the back of `text` for which the predicate holds.
void trimRight(std::string& text, std::function<bool(char)> predicate);

StringVector split(const std::string& text, char delimiter);

/// `fallback` is only for an index out of range.
std::string atOr(const StringVector& list, std::size_t index, const std::string& fallback);

}  // namespace kelm::format::external::productlibrary::common::scripting
