#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kelm::ifc::io {

/// Collects the problems that the writer finds. Writers on several threads may share one; read it when all are done.
struct WriteError {
    /// What became of the data concerned.
    enum class Effect { LeftOut, Changed, WrittenAsItIs };

    struct Entry {
        Effect effect = Effect::LeftOut;
        std::string message;                  ///< Names the product, the set and the property, as far as they apply.
        std::optional<std::string> globalId;  ///< Of that product.
        /// The instance concerned or, if that was left out, its nearest holder in the file; 0 when there is none.
        std::uint32_t number = 0;
    };

    bool hasErrors = false;
    std::vector<Entry> errors;
    std::mutex mutex;
};

}  // namespace kelm::ifc::io
