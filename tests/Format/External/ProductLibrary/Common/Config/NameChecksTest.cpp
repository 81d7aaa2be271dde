/*
 * Checks the validation of names that a configuration record refers to, and the splitting of
 * dotted references into fields. The table-driven cases pair an input with its expected message,
 * where an empty message means that the check passes. The names are resolved against the IFC
 * schema.
 */
#include <gmock/gmock.h>

#include "support/TestConverter.h"

namespace kelm::test {
namespace {

// Uses a new log for each record, so one message cannot hide another. The 7 passed in must come
// back as the line number in the log, and a passing check must leave the log empty.
template <class Record>
void expectCheck(const Record& record, const std::string& message) {
    format::external::productlibrary::common::log::Log log;
    EXPECT_EQ(record.checkClass(log, 7), message.empty()) << message;
    EXPECT_EQ(log.getLog(), message.empty() ? "" : "Configuration:\n  " + message + " (line: 7)\n\n");
}

TEST(NameChecks, OfATypeClass) {
    // Class names match in any case but predefined types only exactly. For the third field
    // presence counts, not content: USERDEFINED passes with an empty string and fails without a
    // value.
    const std::pair<config::IfcObject, const char*> cases[] = {
        {{"ifcpumptype", "CIRCULATOR", {}}, ""},
        {{"IfcPumpType", "USERDEFINED", ""}, ""},
        {{"IfcLabel", "", {}}, "Illegal ifc class 'IfcLabel'"},
        {{"IfcPump", "CIRCULATOR", {}}, "Ifc class is not compatible to IfcTypeProduct 'IfcPump'"},
        {{"IfcPumpType", "circulator", {}}, "Illegal predefined type 'circulator' for ifc class 'IfcPumpType'"},
        {{"IfcPumpType", "CIRCULATOR", "Own"},
         "When userdefined type is set then predefined type should be USERDEFINED"},
        {{"IfcPumpType", "USERDEFINED", {}},
         "When predefined type is USERDEFINED then a used defined name should be present"},
    };
    for (const auto& [object, message] : cases) expectCheck(object, message);
}

TEST(NameChecks, OfADottedReference) {
    // The part before the dot may name an entity, a property set or a quantity set, and this
    // decides where the second part is looked up. A third part is not checked.
    const std::pair<const char*, const char*> cases[] = {
        {"IfcPumpType.Name", ""},
        {"Pset_PumpTypeCommon.Reference.NotExamined", ""},
        {"Qto_PumpBaseQuantities.GrossWeight", ""},
        {"IfcRoot.Tag", "'Tag' is not a attribute name on 'IfcRoot'"},
        {"IfcLabel.X", "Illegal ifc class, property set or quantity set name: 'IfcLabel'"},
        {"Pset_PumpTypeCommon.X", "'X' is not a property name on propertyset'Pset_PumpTypeCommon'"},
        {"Qto_PumpBaseQuantities.X", "'X' is not a quantity name on quantityset'Qto_PumpBaseQuantities'"},
    };
    for (const auto& [dotted, message] : cases) expectCheck(referenceTo(dotted), message);
}

TEST(DottedReference, FieldsBeyondTheGivenPartsKeepWhatTheyHeld) {
    // Parts beyond the third are dropped. An empty part between dots overwrites its field, but a
    // dot at the very end starts no further part: "a.b." leaves z in place, while "a.b.." clears
    // it.
    const std::pair<const char*, const char*> cases[] = {{"a.b.c.d", "a|b|c"}, {"a..c", "a||c"}, {"a.b.", "a|b|z"},
                                                         {"a.b..", "a|b|"},    {"a", "a|y|z"},   {".", "|y|z"},
                                                         {"", "x|y|z"}};
    for (const auto& [text, fields] : cases) {
        // The starting values make a field that was left alone distinguishable from one that was
        // set to empty.
        config::AttributeOrProperty reference{"x", "y", "z"};
        reference.setValue(text);
        EXPECT_EQ(reference.owner + "|" + reference.name + "|" + reference.attributeToSet.value(), fields);
    }
}

}  // namespace
}  // namespace kelm::test
