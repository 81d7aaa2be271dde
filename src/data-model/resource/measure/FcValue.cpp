/*
 * Turns type names and texts into typed values. A table of the permitted types is built from the
 * model's schema on first use and shared by all values; a value then points to its entry, whose
 * type decides how a text is parsed. The type must therefore be chosen before the text is set.
 */
#include "data-model/resource/measure/FcValue.h"

#include <deque>

#include "Core/NoDestructor.h"
#include "data-model/ValueText.h"
#include "schema/BuiltInSchemas.h"

namespace kelm::fc::resource::measure {

namespace schema = ifc::def::schema;

/// The members of IfcValue, by their names without "Ifc".
class FcValue::Choices {
public:
    Choices() {
        add(Kind::DerivedMeasureValue, "IfcDerivedMeasureValue");
        add(Kind::MeasureValue, "IfcMeasureValue");
        add(Kind::SimpleValue, "IfcSimpleValue");
        // Standard properties use IfcURIReference although IfcValue lacks it.
        const Choice& text = *find("Text");
        // Copies kind and type from the Text entry, so this has to follow the reading of the
        // selects.
        add({"URIReference", text.kind, text.type});
    }

    const Choice* find(std::string_view name) const { return byName.find(name); }

private:
    void add(Kind kind, std::string_view selectName) {
        const auto& select = dynamic_cast<const schema::Select&>(*ifc::def::modelSchema().pObjectFromName(selectName));
        for (const schema::ObjectBase* member : select.members) {
            add({std::string_view(member->name).substr(3), kind, &dynamic_cast<const schema::Type&>(*member)});
        }
    }

    void add(const Choice& choice) { byName.insert(choices.emplace_back(choice)); }

    // A deque, as growing it at the end moves no entry and pointers to them stay valid.
    std::deque<Choice> choices;
    ifc::def::NameTable<Choice> byName;
};

bool FcValue::setTypeFromString(std::string_view typeName) {
    static NoDestructor<const Choices> choices;
    const Choice* chosen = choices->find(typeName);
    if (!chosen) return false;
    // Compares types, not names: going from "Text" to "URIReference" keeps the value, since both
    // are IfcText.
    if (chosen->type != type()) held = std::monostate();
    choice = chosen;
    return true;
}

bool FcValue::setValueOnTypeFromString(std::string_view text) {
    std::optional<SimpleValue> parsed = choice ? parseValue(*choice->type, text) : std::nullopt;
    if (parsed) held = std::move(*parsed);
    return parsed.has_value();
}

}  // namespace kelm::fc::resource::measure
