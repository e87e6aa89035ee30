/*
 * Turns layout text into a component handle in two stages, splitting the text at once and leaving
 * the object lookup to a deferred step, and builds colour markup for rich text.
 */
#include "framework/widgets/CustomEventHandler.h"

#include "framework/util/QXString.h"

namespace sol {

void ParseField(std::string_view text, BoundComponent& out, FieldContext& context) {
    std::string_view path = text::Trim(text), type;
    // The last colon splits: "A:B:Image" gives path "A:B" and type "Image"; "A:" leaves the type
    // empty, so the first component matches.
    if (auto colon = path.rfind(':'); colon != std::string_view::npos) {
        type = text::Trim(path.substr(colon + 1));
        path = text::Trim(path.substr(0, colon));
    }
    // Path and type are copied because the views may dangle by then; out and context are held by
    // reference and must stay in place until this runs.
    context.Defer([&out, &context, path = std::string(path), type = std::string(type)] {
        Object* object = context.Resolve(path);
        if (!object) throw ParseError("no object at path '" + path + "'");
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            Component& component = object->ComponentAt(i);
            if (type.empty() || component.Type().name == type) {
                out = BoundComponent(&component);
                return;
            }
        }
        throw ParseError("no " + (type.empty() ? std::string("component") : type) + " on '" + path + "'");
    });
}

std::string WrapColorUtility::WrapColor(const std::string& str, const std::string& color) {
    // The arguments swap order here: "Hi" with "ff0000" gives "<color=#ff0000>Hi</color>".
    return QXString::Format("<color=#{0}>{1}</color>", color, str);
}

}  // namespace sol
