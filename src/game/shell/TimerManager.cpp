#include "game/shell/TimerManager.h"

#include <algorithm>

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
    for (std::size_t i = 0; i < timeNodeList.size(); ++i) {
        if (!timeNodeList[i].isPlay) continue;
        timeNodeList[i].CurTime += timeNodeList[i].IgnoreTimeSacle ? unscaledDelta : scaledDelta;
        if (timeNodeList[i].CurTime < timeNodeList[i].Interval) continue;
        int timerId = timeNodeList[i].Id;
        auto callback = timeNodeList[i].Callback;  // the list may grow while it runs
        if (callback) callback();
        // The callback may have removed this timer (or others before it): find it again.
        auto* node = Find(timerId);
        if (!node) {
            if (i > 0)
                --i;
            else
                i = static_cast<std::size_t>(-1);
            continue;
        }
        i = static_cast<std::size_t>(node - timeNodeList.data());
        if (node->Nums <= 0) {
            node->CurTime = 0;
        } else if (--node->Nums != 0) {
            node->CurTime = 0;
        } else {
            finished.push_back(timerId);
        }
    }
    for (int timerId : finished)
        Remove(timerId);
}

}  // namespace sol::game
