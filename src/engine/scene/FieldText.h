#pragma once
/// Reading a component field from the text of a layout attribute. Numbers are read the same
/// way in every locale. A field type of another folder joins in by declaring its own
/// ParseField(text, value, context) in namespace sol; lists separate their items with ';'.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Error.h"
#include "base/Vec.h"
#include "engine/scene/Handle.h"

namespace sol {

class Object;

/// What parsing a field may need beyond its text: references are paths from the root of the
/// layout being loaded, and they resolve only once the whole layout is built.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    /// The object at a path from the layout's root ("" or "." is the root itself), or nullptr.
    virtual Object* Resolve(std::string_view path) = 0;
    /// Runs after every object and component of the layout exists.
    virtual void Defer(std::function<void()> step) = 0;
};

/// Where clones map the originals of a copied tree: slot and generation of the original to the
/// copy. A handle that names something outside the copied tree is kept as it is.
using RemapTable = std::unordered_map<std::uint64_t, Tracked*>;
inline std::uint64_t RemapKey(std::uint32_t slot, std::uint32_t generation) {
    return (static_cast<std::uint64_t>(slot) << 32) | generation;
}

namespace text {
/// Splits on a separator, trimming blanks around each piece.
std::vector<std::string_view> Split(std::string_view text, char separator);
std::string_view Trim(std::string_view text);
/// Locale-independent numbers; a malformed one throws ParseError naming the text.
float ToFloat(std::string_view text);
std::int64_t ToInt(std::string_view text);
bool ToBool(std::string_view text);
/// "#rrggbb", "#rrggbbaa" or "r,g,b[,a]" with components from 0 to 1.
Color ToColor(std::string_view text);
/// Reads count comma-separated floats; fewer than minimum throws ParseError.
std::vector<float> ToFloats(std::string_view text, std::size_t minimum, std::size_t maximum);
}  // namespace text

inline void ParseField(std::string_view text, bool& out, FieldContext&) { out = text::ToBool(text); }
inline void ParseField(std::string_view text, float& out, FieldContext&) { out = text::ToFloat(text); }
inline void ParseField(std::string_view text, double& out, FieldContext&) { out = text::ToFloat(text); }
inline void ParseField(std::string_view text, std::string& out, FieldContext&) { out = std::string(text); }
inline void ParseField(std::string_view text, Color& out, FieldContext&) { out = text::ToColor(text); }
void ParseField(std::string_view text, Vec2& out, FieldContext&);
void ParseField(std::string_view text, Vec3& out, FieldContext&);
void ParseField(std::string_view text, Vec4& out, FieldContext&);
void ParseField(std::string_view text, Rect& out, FieldContext&);

template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) void ParseField(std::string_view text, I& out,
                                                                            FieldContext&) {
    auto v = text::ToInt(text);
    if (v < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
        (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))) {
        throw ParseError("number out of range: " + std::string(text));
    }
    out = static_cast<I>(v);
}

/// An enum reads from its number, or from a name when its namespace declares
///     constexpr auto EnumNames(MyEnum) { return std::array{std::pair{"Sliced", MyEnum::Sliced}, ...}; }
template <class E>
requires std::is_enum_v<E>
void ParseField(std::string_view text, E& out, FieldContext&) {
    text = text::Trim(text);
    if constexpr (requires { EnumNames(E{}); }) {
        for (const auto& [name, value] : EnumNames(E{})) {
            if (text == name) {
                out = value;
                return;
            }
        }
    }
    if (!text.empty() && (text[0] == '-' || (text[0] >= '0' && text[0] <= '9'))) {
        out = static_cast<E>(text::ToInt(text));
        return;
    }
    throw ParseError("unknown name: " + std::string(text));
}

/// A reference by path; a path that names nothing (or an object without the component) throws
/// ParseError when the layout's references resolve.
template <class T>
void ParseField(std::string_view text, Handle<T>& out, FieldContext& context);

template <class T>
void ParseField(std::string_view text, std::vector<T>& out, FieldContext& context) {
    // A list read twice (a style's, then the element's own) may still have references of the
    // first read waiting to resolve into its items: those items live on until every waiting
    // step has run, and the list is read afresh into new ones.
    if (!out.empty()) context.Defer([earlier = std::make_shared<std::vector<T>>(std::move(out))] {});
    out.clear();
    auto pieces = text::Split(text, ';');
    if (pieces.size() == 1 && pieces[0].empty()) return;
    out.resize(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i)
        ParseField(pieces[i], out[i], context);
}

/// A fixed-size list: the items given fill it from the front and the rest keep their values;
/// more items than it holds throw ParseError.
template <class T, std::size_t N>
void ParseField(std::string_view text, std::array<T, N>& out, FieldContext& context) {
    auto pieces = text::Split(text, ';');
    if (pieces.size() == 1 && pieces[0].empty()) return;
    if (pieces.size() > N) throw ParseError("at most " + std::to_string(N) + " items: " + std::string(text));
    for (std::size_t i = 0; i < pieces.size(); ++i)
        ParseField(pieces[i], out[i], context);
}

/// Points handles that name something in a copied tree at the copies.
template <class T>
void RemapField(T&, const RemapTable&) {}
template <class T>
void RemapField(Handle<T>& handle, const RemapTable& table) {
    auto it = table.find(RemapKey(handle.Slot(), handle.Generation()));
    if (it != table.end()) handle = Handle<T>::FromSlot(it->second->HandleSlot(), it->second->HandleGeneration());
}
template <class T>
void RemapField(std::vector<T>& items, const RemapTable& table) {
    for (auto& item : items)
        RemapField(item, table);
}

}  // namespace sol
