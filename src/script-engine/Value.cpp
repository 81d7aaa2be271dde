/*
 * Implements the handle, cell and object layers behind a script value: creating cells, reporting
 * types, giving checked access to the object and sharing it between cells. Destruction is the
 * delicate part. ~Cell, release and takeParts together move nested values into a flat list and
 * free them one by one, so that depth costs no machine stack.
 */
#include "script-engine/Value.h"

#include <iterator>

#include "script-engine/Error.h"

namespace chaiscript::inline kelm_engine {

Boxed_Value::Boxed_Value() : cell(std::make_shared<detail::Cell>()) {}

Boxed_Value::Boxed_Value(const detail::Type& type, std::shared_ptr<void> object, bool isConst, bool isReference)
    : cell(std::make_shared<detail::Cell>(detail::Binding{&type, std::move(object), isConst, isReference})) {}

Type_Info Boxed_Value::get_type_info() const {
    return Type_Info(cell->type ? *cell->type->bare : typeid(void));
}

namespace detail {
namespace {

struct WrongType : std::bad_cast {
    const char* what() const noexcept override { return "Expected a value of another type"; }
};

// Moving leaves handles without a cell behind, so they are cleared away to keep the Vector usable.
void takeAll(Vector& values, Vector& parts) {
    parts.insert(parts.end(), std::make_move_iterator(values.begin()), std::make_move_iterator(values.end()));
    values.clear();
}

/// Lets go of the cell's object; if that is the end of it, its parts go to `parts` first.
void release(Cell& cell, Vector& parts) {
    if (!cell.type || !holdsValues(cell.type->kind)) return;
    // Any other owner still needs the parts, so they are taken only from an object that is about
    // to be freed.
    if (cell.object.use_count() == 1) takeParts(cell.type->kind, cell.object.get(), parts);
    cell.object.reset();
}

}  // namespace

const std::type_info& Held::type() const {
    const Type* held = cell->type;
    if (!held) return typeid(void);
    if (cell->isReference) return cell->isConst ? *held->referredConst : *held->referred;
    return cell->isConst ? *held->ownedConst : *held->owned;
}

std::shared_ptr<void> Held::share(const Type& wanted, bool toChange) const {
    if (!cell->type || *cell->type != wanted || (toChange && cell->isConst)) throw WrongType();
    // The pointer owns the whole object but points to address(), which for a character lies inside
    // the string.
    return {cell->object, cell->address()};
}

Cell::~Cell() {
    Vector parts;
    release(*this, parts);
    while (!parts.empty()) {
        const Value part = std::move(parts.back());
        parts.pop_back();
        // For the last handle, the cell is emptied here, so its own destructor at the end of this
        // pass finds no parts. A list nested 1000 deep thus takes about 1000 passes instead of
        // 1000 nested destructors.
        if (part.cell.use_count() == 1) release(*part.cell, parts);
    }
}

void* Cell::address() const {
    if (character == std::string::npos) return object.get();
    std::string& text = *static_cast<std::string*>(object.get());
    if (character >= text.size()) fail("the string no longer has the character referred to");
    return &text[character];
}

void rebind(const Value& target, const Value& source) {
    // Only the Binding is replaced. The cell stays the same, so every handle on it sees the new
    // object.
    static_cast<Binding&>(Cell::of(target)) = Cell::of(source);
}

Value pin(const Value& value) {
    Value pinned;
    rebind(pinned, value);
    return pinned;
}

void takeParts(Kind kind, void* object, Vector& parts) {
    switch (kind) {
        case Kind::Vector: return takeAll(*static_cast<Vector*>(object), parts);
        case Kind::Function: return takeAll(static_cast<Function*>(object)->captures, parts);
        case Kind::Range: return parts.push_back(std::move(static_cast<Range*>(object)->sequence));
        case Kind::Pair:
            parts.push_back(std::move(static_cast<Pair*>(object)->first));
            return parts.push_back(std::move(static_cast<Pair*>(object)->second));
        case Kind::Map:
            // Map keys are constant and hold no values, so only the second halves are moved out.
            for (auto& entry : *static_cast<Map*>(object)) parts.push_back(std::move(entry.second));
            return static_cast<Map*>(object)->clear();
        default: return;
    }
}

}  // namespace detail
}  // namespace chaiscript::inline kelm_engine
