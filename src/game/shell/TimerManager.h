#pragma once
/// A small timer service stepped by its owner once per frame: callbacks after an interval,
/// once, a given number of times or forever, on game time or on real time. Timer records are
/// recycled through a pool. Nothing in the game steps it yet; the game's timed work uses the
/// engine's timers.
#include <functional>
#include <vector>

namespace sol::game {

struct TimeNodeInf {
    int Id = 0;
    float Interval = 0;  ///< seconds between two runs
    float CurTime = 0;   ///< seconds counted since the last run
    std::function<void()> Callback;
    bool IgnoreTimeSacle = false;  ///< true: real (unscaled) time
    int Nums = 0;                  ///< runs left; 0 or less repeats forever
    bool isPlay = false;
    void Reset() { *this = TimeNodeInf(); }
};

class TimerManager {
public:
    static TimerManager& Instance();

    /// An interval of 0 or less runs the callback at once and returns 0; otherwise the new
    /// timer's id (1 and up).
    int Add(float interval, std::function<void()> callback, bool isIgnoreTimescanle, int num);
    void Stop(int id);
    /// Counts again, keeping the time already counted.
    void Start(int id);
    /// Counts again from 0.
    void ReStart(int id);
    void Remove(int id);
    /// Steps every timer once. The owner passes the frame's scaled and unscaled delta: the
    /// manager belongs to no scene. A run resets its count to 0, so at most one run per timer
    /// per frame, and the excess of the firing frame is dropped. Timers added by a callback are
    /// visited in the same pass; timers removed by a callback leave the pass where they stood,
    /// so no other timer is skipped or visited twice. A callback that throws is logged and ends
    /// only its own run.
    void OnUpdate(float scaledDelta, float unscaledDelta);

    std::size_t LiveCount() const { return timeNodeList.size(); }
    std::size_t PoolCount() const { return pool.size(); }

private:
    TimeNodeInf getNode();
    int getId() { return ++id; }
    TimeNodeInf* Find(int timerId);
    void MoveToPool(std::size_t index);

    /// Where a pass of OnUpdate stands, kept in step when a callback removes timers.
    struct Pass {
        std::size_t next = 0;
        std::size_t current = 0;
        bool currentGone = false;
    };

    std::vector<TimeNodeInf> timeNodeList;
    std::vector<TimeNodeInf> pool;
    int id = 0;
    Pass* mPass = nullptr;
};

}  // namespace sol::game
