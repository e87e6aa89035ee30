#pragma once
/// A callable event handler with an identity: its owner and its method. Two handlers made from
/// the same owner and method are the same handler, so a caller can make a fresh one to remove
/// the one it added.
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "base/Error.h"
#include "engine/scene/Handle.h"
#include "services/event/GameEventArgs.h"

namespace sol {

class EventHandler {
public:
    using Function = std::function<void(const void* sender, GameEventArgs& args)>;

    EventHandler() = default;

    /// owner->method(sender, args), where the method takes its own record type E; a record of
    /// another type reaching it throws CastError.
    template <class Owner, class E>
    static EventHandler Of(Owner* owner, void (Owner::*method)(const void*, E&)) {
        EventHandler handler;
        handler.mOwner = owner;
        using Method = void (Owner::*)(const void*, E&);
        static_assert(sizeof(Method) <= sizeof(handler.mMethod));
        std::memcpy(handler.mMethod.data(), &method, sizeof(Method));
        handler.mMethodType = &typeid(Method);
        if constexpr (std::is_base_of_v<Tracked, Owner>) {
            // A scene object or component destroyed meanwhile, even by another handler of the
            // same delivery, is skipped rather than called.
            handler.mFunction = [alive = Handle<Owner>(owner), method](const void* sender, GameEventArgs& args) {
                Owner* target = alive.Get();
                if (!target) return;
                auto* typed = dynamic_cast<E*>(&args);
                if (!typed) throw CastError("event record of the wrong type for its handler");
                (target->*method)(sender, *typed);
            };
        } else {
            handler.mFunction = [owner, method](const void* sender, GameEventArgs& args) {
                auto* typed = dynamic_cast<E*>(&args);
                if (!typed) throw CastError("event record of the wrong type for its handler");
                (owner->*method)(sender, *typed);
            };
        }
        return handler;
    }

    /// A handler whose identity is an owner and a name, for functions that are not methods.
    static EventHandler Named(const void* owner, std::string_view name, Function function) {
        EventHandler handler;
        handler.mOwner = owner;
        handler.mName = name;
        handler.mFunction = std::move(function);
        return handler;
    }

    void operator()(const void* sender, GameEventArgs& args) const { mFunction(sender, args); }
    explicit operator bool() const { return static_cast<bool>(mFunction); }
    bool operator==(const EventHandler& other) const {
        return mOwner == other.mOwner && mMethodType == other.mMethodType && mMethod == other.mMethod &&
               mName == other.mName;
    }

private:
    const void* mOwner = nullptr;
    const std::type_info* mMethodType = nullptr;
    std::array<unsigned char, 16> mMethod{};
    std::string mName;
    Function mFunction;
};

}  // namespace sol
