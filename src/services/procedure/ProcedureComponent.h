#pragma once
/// The procedures: the application's phases as the states of one state machine, of which one
/// is current. Each procedure object is made once and kept, so its fields persist between
/// entries. A change asked for while a change is under way (from inside OnEnter or OnLeave, or
/// from a callback those start) takes effect as soon as that change has finished.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "base/Error.h"
#include "base/Value.h"

namespace sol {

class ProcedureComponent;

class ProcedureBase {
public:
    virtual ~ProcedureBase() = default;
    virtual void OnInit(ProcedureComponent& owner) { (void)owner; }
    virtual void OnEnter(ProcedureComponent& owner) { (void)owner; }
    virtual void OnUpdate(ProcedureComponent& owner, float elapseSeconds, float realElapseSeconds) {
        (void)owner, (void)elapseSeconds, (void)realElapseSeconds;
    }
    virtual void OnLeave(ProcedureComponent& owner, bool isShutdown) { (void)owner, (void)isShutdown; }
    virtual void OnDestroy(ProcedureComponent& owner) { (void)owner; }
};

class ProcedureComponent {
public:
    ~ProcedureComponent();

    /// Makes a procedure known; its OnInit runs now.
    template <class T, class... A>
    T& Add(A&&... args) {
        auto procedure = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *procedure;
        mProcedures[typeid(T)] = std::move(procedure);
        ref.OnInit(*this);
        return ref;
    }
    template <class T>
    T* GetProcedure() const {
        auto it = mProcedures.find(typeid(T));
        return it == mProcedures.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    /// Enters the first procedure; throws StateError when one is already current.
    template <class T>
    void StartProcedure() {
        if (mCurrent) throw StateError("the procedures have started already");
        ChangeTo(typeid(T));
    }
    /// Leaves the current procedure and enters T; throws KeyError for an unknown one.
    template <class T>
    void ChangeState() {
        ChangeTo(typeid(T));
    }
    template <class T>
    bool IsCurrent() const {
        return mCurrent && mCurrent == GetProcedure<T>();
    }

    /// Data shared between procedures ("NextSceneId" ...).
    void SetData(std::string_view name, Value value) { mData[std::string(name)] = std::move(value); }
    const Value* GetData(std::string_view name) const;
    bool RemoveData(std::string_view name) { return mData.erase(std::string(name)) != 0; }

    /// Once a frame: the current procedure's OnUpdate. A procedure that throws is logged and
    /// the frame goes on.
    void Update(float elapseSeconds, float realElapseSeconds);
    /// Leaves the current procedure for good, then destroys them all.
    void Shutdown();

private:
    void ChangeTo(std::type_index type);
    std::map<std::type_index, std::unique_ptr<ProcedureBase>> mProcedures;
    std::map<std::string, Value> mData;
    ProcedureBase* mCurrent = nullptr;
    bool mChanging = false;
    std::deque<std::type_index> mPending;
    bool mShutdown = false;
};

}  // namespace sol
