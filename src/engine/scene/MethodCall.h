#pragma once
/// A call of a method by name on an object, set in a layout: "Method" calls it on the layout's
/// root object, "Path/To/Object:Method" on the object at that path. A button bound to a form's
/// method is a field of this type; the call reaches every component of the object that lists
/// the method.
#include <string>
#include <string_view>
#include <vector>

#include "base/Value.h"
#include "engine/scene/FieldText.h"
#include "engine/scene/Handle.h"

namespace sol {

class Object;

struct MethodCall {
    Handle<Object> target;
    std::string method;

    /// Sends the message; false when the target is gone or nothing on it has the method
    /// (which is logged, since a binding that reaches nothing is a fault in the layout).
    bool Invoke(const Value& argument = {}) const;
};

void ParseField(std::string_view text, MethodCall& out, FieldContext& context);
inline void RemapField(MethodCall& call, const RemapTable& table) { RemapField(call.target, table); }

/// Calls each binding in turn.
void InvokeAll(const std::vector<MethodCall>& calls, const Value& argument = {});

}  // namespace sol
