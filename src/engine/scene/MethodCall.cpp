/*
 * Reads a method binding from layout text and later sends it as a message to its target object.
 */
#include "engine/scene/MethodCall.h"

#include "base/Log.h"
#include "engine/scene/Object.h"

namespace sol {

bool MethodCall::Invoke(const Value& argument) const {
    Object* object = target.Get();
    if (!object) {
        Log::Warning("method call '" + method + "' has no target");
        return false;
    }
    if (object->SendMessage(method, argument) == 0) {
        Log::Error("nothing on '" + object->Path() + "' has the method '" + method + "'");
        return false;
    }
    return true;
}

void ParseField(std::string_view text, MethodCall& out, FieldContext& context) {
    text = text::Trim(text);
    // The last colon splits the text, so "A:B:Run" means method "Run" at path "A:B". Without a
    // colon the path stays empty.
    auto colon = text.rfind(':');
    std::string path(colon == std::string_view::npos ? std::string_view{} : text.substr(0, colon));
    out.method = std::string(colon == std::string_view::npos ? text : text.substr(colon + 1));
    if (out.method.empty()) throw ParseError("no method named in '" + std::string(text) + "'");
    // The path is resolved later, when the deferred step runs. It writes through this pointer and
    // uses the context by reference, so both must stay where they are until then.
    MethodCall* slot = &out;
    context.Defer([slot, &context, path] {
        Object* object = context.Resolve(path);
        if (!object) throw ParseError("no object at path '" + path + "'");
        slot->target = Handle<Object>(object);
    });
}

void InvokeAll(const std::vector<MethodCall>& calls, const Value& argument) {
    for (const auto& call : calls)
        call.Invoke(argument);
}

}  // namespace sol
