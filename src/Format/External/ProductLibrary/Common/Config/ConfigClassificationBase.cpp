/*
 * Supplies the part of reading that the record kinds share: keeping the name and the line number.
 */
#include "Format/External/ProductLibrary/Common/Config/ConfigClassificationBase.h"

namespace kelm::format::external::productlibrary::common::config {

ClassificationBase::~ClassificationBase() = default;

bool ClassificationBase::initiate(std::vector<std::string>&& columns, log::Log& /*log*/, unsigned int lineNumber) {
    // A line with nothing but its key is accepted here, and name keeps what it held.
    if (columns.size() > 1) name = columns[1];
    line = lineNumber;
    return true;
}

}  // namespace kelm::format::external::productlibrary::common::config
