/*
 * Creates groups and type products in the data model and places them in the project library.
 * Groups are connected as they are made, while types take two steps: createType makes the entity
 * and addTypeToProject declares it. Whatever touches the library goes through
 * requireProjectLibrary, so it works only once the build has made the library.
 */
#include "Core/Assert.h"
#include "Core/Exception.h"
#include "Format/External/ProductLibrary/Common/ConverterCommon.h"

namespace kelm::format::external::productlibrary::common {

using namespace fc::core::kernel;

FcProjectLibrary& Converter::requireProjectLibrary() const {
    if (!projectLibrary) throw exception("The project library does not exist yet: add groups and types in convert()");
    return *projectLibrary;
}

FcGroup& Converter::createGroup(const std::string& name, FcGroup* parent) {
    // Fetched before the entity is made, even when a parent is given, so a call that comes too
    // early throws without leaving a stray group in the data model.
    FcProjectLibrary& library = requireProjectLibrary();
    const auto group = dataModel->entityCreate<FcGroup>();
    group->GlobalId = Guid::generate();
    group->Name = name;
    // A child is connected to its parent only; it is not declared in the library as well.
    if (parent) {
        parent->isGroupedByConnect(*dataModel, *group, {});
    } else {
        library.hasContextConnect(*dataModel, *group, {});
    }
    return *group;
}

void Converter::addTypeToProject(FcTypeProduct& type) {
    requireProjectLibrary().hasContextConnect(*dataModel, type, {});
}

std::shared_ptr<FcTypeProduct> Converter::createType(const config::IfcObject& object, fc::Data& data,
                                                     const Guid& guid) {
    auto type = std::dynamic_pointer_cast<FcTypeProduct>(data.entityCreate(object.ifcClass));
    if (!type) {
        assert::report("Illegal ifc class", "kelm::format::external::productlibrary::common::Converter::createType",
                       "Format/External/ProductLibrary/Common/ConverterCommon", 498);
        return nullptr;
    }
    type->GlobalId = guid;
    type->setAttributeFromString("PredefinedType", object.predefinedType);
    if (object.userDefinedType) type->setAttributeFromString("ElementType", *object.userDefinedType);
    return type;
}

std::string Converter::instanceNameFromTypeName(std::string_view typeName) {
    constexpr std::string_view word = "Type";
    std::string name(typeName);
    // The search resumes at the cut, where the rest of the text has moved up. "IfcPumpType" has
    // the word at 7 and becomes "IfcPump".
    for (std::size_t at = name.find(word); at != std::string::npos; at = name.find(word, at))
        name.erase(at, word.size());
    // A shorter name proves that something was removed. "IfcPump" keeps its length and so gives
    // the empty text.
    return name.size() < typeName.size() ? name : std::string();
}

}  // namespace kelm::format::external::productlibrary::common
