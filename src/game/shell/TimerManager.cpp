#include "game/shell/TimerManager.h"

#include <algorithm>
#include <utility>

#include "base/Log.h"

namespace sol::game {

TimerManager& TimerManager::Instance() {
    static TimerManager instance;
    return instance;
}

TimeNodeInf TimerManager::getNode() {
    if (pool.empty()) return TimeNodeInf();
    TimeNodeInf node = std::move(pool.front());
    pool.erase(pool.begin());
    return node;
}

int TimerManager::Add(float interval, std::function<void()> callback, bool isIgnoreTimescanle, int num) {
    if (interval <= 0) {
        if (callback) callback();
        return 0;
    }
    TimeNodeInf node = getNode();
    node.CurTime = 0;
    node.Interval = interval;
    node.Nums = num;
    node.IgnoreTimeSacle = isIgnoreTimescanle;
    node.Callback = std::move(callback);
    node.Id = getId();
    node.isPlay = true;
    timeNodeList.push_back(std::move(node));
    return timeNodeList.back().Id;
}

TimeNodeInf* TimerManager::Find(int timerId) {
    auto it = std::find_if(timeNodeList.begin(), timeNodeList.end(), [&](auto& n) { return n.Id == timerId; });
    return it == timeNodeList.end() ? nullptr : &*it;
}

void TimerManager::Stop(int timerId) {
    if (auto* node = Find(timerId)) node->isPlay = false;
}

void TimerManager::Start(int timerId) {
    if (auto* node = Find(timerId)) node->isPlay = true;
}

void TimerManager::ReStart(int timerId) {
    if (auto* node = Find(timerId)) {
        node->isPlay = true;
        node->CurTime = 0;
    }
}

void TimerManager::MoveToPool(std::size_t index) {
    pool.push_back(std::move(timeNodeList[index]));
    timeNodeList.erase(timeNodeList.begin() + static_cast<std::ptrdiff_t>(index));
    // During a pass, a record taken out before the cursor moves the rest back by one.
    if (mPass && index < mPass->next) {
        --mPass->next;
        if (index == mPass->current) mPass->currentGone = true;
        if (index < mPass->current) --mPass->current;
    }
}

void TimerManager::Remove(int timerId) {
    for (std::size_t i = 0; i < timeNodeList.size(); ++i) {
        if (timeNodeList[i].Id == timerId) {
            MoveToPool(i);
            return;
        }
    }
}

void TimerManager::OnUpdate(float scaledDelta, float unscaledDelta) {
    std::vector<int> finished;  // by id: a callback may remove or add timers during the pass
    Pass pass;
    // Restored however the pass ends, a callback that throws included.
    struct Restore {
        Pass*& at;
        Pass* outer;
        ~Restore() { at = outer; }
    } restore{mPass, std::exchange(mPass, &pass)};
    while (pass.next < timeNodeList.size()) {
        pass.current = pass.next++;
        pass.currentGone = false;
        TimeNodeInf& node = timeNodeList[pass.current];
        if (!node.isPlay) continue;
        node.CurTime += node.IgnoreTimeSacle ? unscaledDelta : scaledDelta;
        if (!(node.CurTime >= node.Interval)) continue;  // also an interval that is no number: never reached
        if (node.Callback) {
            auto callback = node.Callback;  // the list may grow or shrink while it runs
            // A callback that throws ends only itself: its run still counts, so a timer with
            // runs left keeps its count and the rest of the pass goes on.
            Guarded("frame timer", callback);
        }
        if (pass.currentGone) continue;  // the callback removed its own timer
        TimeNodeInf& self = timeNodeList[pass.current];
        if (self.Nums <= 0) {
            self.CurTime = 0;
        } else if (--self.Nums != 0) {
            self.CurTime = 0;
        } else {
            finished.push_back(self.Id);
        }
    }
    mPass = restore.outer;
    // The finished timers go to the pool from the last in the list to the first.
    for (auto it = finished.rbegin(); it != finished.rend(); ++it)
        Remove(*it);
}

}  // namespace sol::game
