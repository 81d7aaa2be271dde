#pragma once

#include <chaiscript/chaiscript.hpp>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Export.h"

namespace kelm::format::external::productlibrary::common::scripting {

/// The scripts' list of texts. An element that holds no string counts as the empty text.
using StringVector = std::vector<std::shared_ptr<std::string>>;

/// A list nested deeper than this, as one that contains itself is, has no text form.
inline constexpr int maxResultDepth = 256;

/// Nor has a list with a longer text than this. Lists can share elements, so a small one can have an enormous text.
inline constexpr std::size_t maxResultLength = 32 * 1024 * 1024;

/// The base of a client's script host: one engine with the math and string functions, and no access to files or
/// modules. One thread at a time may use a host; different hosts may run at once.
///
/// The engine is never reset. A function, a global or a top-level `var` lives on to the next evaluation, where
/// declaring it again is an error: a script that is run once per product belongs in braces.
class KELM_API ScriptingCommon {
public:
    ScriptingCommon();
    ScriptingCommon(const ScriptingCommon&) = delete;
    ScriptingCommon& operator=(const ScriptingCommon&) = delete;
    ~ScriptingCommon();

protected:
    /// The script's result as text; no value if it has none, or after an error. An error is passed to `onError`,
    /// which must not be empty, and the host stays usable. A result that has no text form is the error "Unknown type".
    ///
    /// Beware: a value that the script throws and does not catch leaves this function as a chaiscript::Boxed_Value,
    /// which is no std::exception.
    std::optional<std::string> evaluate(const std::string& script, unsigned int line,
                                        std::function<void(const std::string&)> onError);

    /// Whether the script's result is the truth value true. Errors and thrown values are as for evaluate(), but a
    /// result of another type is no error.
    bool evaluateOk(const std::string& script, unsigned int line, std::function<void(const std::string&)> onError);

    /// `text` without the double quotes at its start and at its end, however many there are.
    static std::string removeQuote(const std::string& text);

    /// Never null. A derived class may add functions of its own to it.
    std::unique_ptr<chaiscript::ChaiScript> engine;

    /// The `line` of the latest evaluation, for a derived class's messages.
    unsigned int line = 0;
};

}  // namespace kelm::format::external::productlibrary::common::scripting
