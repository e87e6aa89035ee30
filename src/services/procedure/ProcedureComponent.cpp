/*
 * Runs the state machine of procedures: ChangeTo queues a change and drains the queue, Update
 * drives the current procedure, and Shutdown ends them all.
 */
#include "services/procedure/ProcedureComponent.h"

#include "base/Log.h"

namespace sol {

ProcedureComponent::~ProcedureComponent() { Shutdown(); }

const Value* ProcedureComponent::GetData(std::string_view name) const {
    auto it = mData.find(std::string(name));
    return it == mData.end() ? nullptr : &it->second;
}

void ProcedureComponent::ChangeTo(std::type_index type) {
    if (mShutdown) return;
    if (!mProcedures.count(type)) throw KeyError(std::string("no procedure ") + type.name());
    mPending.push_back(type);
    // A change asked for inside OnEnter or OnLeave stops here and the outer loop takes it. If
    // OnEnter of A asks for B and then C, B is entered and left before C is entered.
    if (mChanging) return;
    mChanging = true;
    while (!mPending.empty()) {
        auto next = mPending.front();
        mPending.pop_front();
        if (mCurrent) Guarded("procedure leave", [&] { mCurrent->OnLeave(*this, false); });
        mCurrent = mProcedures.at(next).get();
        Guarded("procedure enter", [&] { mCurrent->OnEnter(*this); });
    }
    mChanging = false;
}

void ProcedureComponent::Update(float elapseSeconds, float realElapseSeconds) {
    if (!mCurrent || mShutdown) return;
    Guarded("procedure update", [&] { mCurrent->OnUpdate(*this, elapseSeconds, realElapseSeconds); });
}

void ProcedureComponent::Shutdown() {
    if (mShutdown) return;
    // Set before the last OnLeave, so that a change asked for there or in OnDestroy is ignored.
    mShutdown = true;
    if (mCurrent) Guarded("procedure leave", [&] { mCurrent->OnLeave(*this, true); });
    mCurrent = nullptr;
    for (auto& entry : mProcedures) {
        auto& procedure = entry.second;  // named, for the lambda to capture
        Guarded("procedure destroy", [&] { procedure->OnDestroy(*this); });
    }
    mProcedures.clear();
}

}  // namespace sol
