#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "data-model/core/kernel/FcRoot.h"

namespace kelm::ifc {

/// The header section of an IFC file. Every member may keep its default. Texts are UTF-8.
struct FileHeader {
    /// Written, in UTC, when `timeStamp` is empty. The default stands for the time of writing.
    std::chrono::sys_seconds creationTime{};
    /// What the file is about, such as the project library: its name is written when `description` is empty.
    std::weak_ptr<const fc::core::kernel::FcRoot> subject;

    std::vector<std::string> description;
    std::string implementationLevel = "2;1";
    std::string name;
    std::string timeStamp;  ///< ISO 8601.
    std::vector<std::string> author;
    std::vector<std::string> organization;
    std::string preprocessorVersion = "Kelm Product Library";
    std::string originatingSystem;
    std::string authorization;
    std::string viewDefinition;  ///< If not empty, written as "ViewDefinition [...]" before the description.
};

}  // namespace kelm::ifc
