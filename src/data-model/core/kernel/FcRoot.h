#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Core/Guid.h"
#include "data-model/FcClass.h"

namespace kelm::fc::core::kernel {

class KELM_API FcRoot : public FcBase, public GuidInterface {
    KELM_FC_ROOT_CLASS(FcRoot, Abstract, "Core.Kernel", 354, 837)

    /// Takes every id, so the result is true.
    bool setGuid(const Guid& guid) override;
    Guid getGuid() const override;

    Guid GlobalId;  ///< The writer leaves out an entity that still has the nil id.
    std::shared_ptr<FcBase> OwnerHistory;
    std::optional<std::string> Name;
    std::optional<std::string> Description;
    std::weak_ptr<Data> model;  ///< The data model that the entity was last added to.
};

}  // namespace kelm::fc::core::kernel
