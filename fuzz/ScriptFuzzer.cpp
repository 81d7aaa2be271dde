// Runs arbitrary text as a script. Any result or error will do; a crash, a leak or undefined behaviour will not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Format/External/ProductLibrary/Common/scripting/ScriptingCommon.h"

namespace {

/// No script can catch this.
struct OutOfTurns {};

/// An endless loop is no finding but costs the fuzzer seconds, so each loop is made to count its turns.
std::string withCountedLoops(const std::string& script) {
    std::string counted;
    bool inLoopHead = false;
    for (const char character : script) {
        counted += character;
        if (counted.ends_with("while") || counted.ends_with("for") || counted.ends_with("for_each")) {
            inLoopHead = !counted.ends_with("_while") && !counted.ends_with("for_each");
        } else if (character == '{' && inLoopHead) {
            counted += "countTurn();";
            inLoopHead = false;
        }
    }
    return counted;
}

class Host : kelm::format::external::productlibrary::common::scripting::ScriptingCommon {
public:
    Host() {
        engine->add(chaiscript::fun([this] {
                        if (++turns > 300) throw OutOfTurns();
                    }),
                    "countTurn");
    }

    void run(const std::string& script) {
        const auto ignore = [](const std::string&) {};
        try {
            evaluate(script, 1, ignore);
        } catch (const chaiscript::Boxed_Value&) {
        } catch (const OutOfTurns&) {
        }
        if (!evaluateOk("1 + 1 == 2", 2, ignore)) std::abort();
    }

private:
    int turns = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Host().run(withCountedLoops(std::string(data, data + size)));
    return 0;
}
