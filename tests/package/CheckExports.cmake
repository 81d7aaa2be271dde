# Fails when the shared library lacks a part of its interface or exports one of its internals.
cmake_minimum_required(VERSION 3.25)

set(interface
    Config::Config Config::~Config Config::addRecord Config::boReadFile Config::recordFactory
    ClassificationBase::initiate ClassificationRecordUnit::initiate ClassificationRecordUnit::initiateLengthUnit
    ClassificationRecordUnit::addUnit ClassificationRecordUserDefinedUnit::recordKey
    IfcObject::checkClass AttributeOrProperty::checkClass AttributeOrProperty::setValue
    Log::getLog Log::clear EntryConfig::getLog
    Converter::Converter Converter::~Converter Converter::createProductLibrary Converter::createAndSaveProductLibrary
    Converter::saveLibrary Converter::defaultProductLibraryInit Converter::unitsSet Converter::createGroup
    Converter::createType Converter::addTypeToProject Converter::instanceNameFromTypeName Converter::getValue
    Converter::updateValueCallback Converter::updateValueStringValueCallback Converter::setValueOnProperty
    Converter::setValueOnQuantity
    ScriptingCommon::ScriptingCommon ScriptingCommon::~ScriptingCommon ScriptingCommon::evaluate
    ScriptingCommon::evaluateOk
    Extent::uniteWith TypePropertySingleValue::sEntityName FoundationClassesWriter::operator=)
set(internals
    ::UnitBase ::NamedUnit ::DerivedUnit ::UserDefinedDerivedUnit ::splitColumns ::shareQuantities
    ::sharePropertiesInMaterial ::resultToText ::splitAtChar ::Parser ::InstanceWriter ::embedded:: ::parseValue)

if(LIBRARY MATCHES "\\.dll$")
    execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY} COMMAND ${DEMANGLER} --no-strip-underscore
        OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCH "Name Pointer\\] Table\n([^\n]+\n)+" symbols "${symbols}")
    string(REGEX REPLACE "Name Pointer\\] Table\n|\t\\[ *[0-9]+\\] " "" symbols "${symbols}")
else()
    # A DLL exports the private members of an exported class too.
    list(APPEND internals Converter::share)
    execute_process(COMMAND ${NM} --dynamic --defined-only --demangle --format=just-symbols ${LIBRARY}
        OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
endif()

foreach(name IN LISTS interface)
    if(NOT symbols MATCHES "::${name}[[(]")
        message(SEND_ERROR "${name} is not exported")
    endif()
endforeach()

list(JOIN internals "|" internal)
string(REGEX MATCHALL "[^\n]+" symbols "${symbols}")
foreach(symbol IN LISTS symbols)
    if(NOT symbol MATCHES "^([a-z -]+ (for|to) )?(kelm|chaiscript)::" OR symbol MATCHES "${internal}")
        message(SEND_ERROR "Exported, but internal: ${symbol}")
    endif()
endforeach()
