#pragma once
/// The quietest stretch of a watch, wherever it falls. A watch samples the process's CPU time
/// once a pass; the quietest span is the least share of CPU over any stretch of at least the
/// span's length between two samples. Cut into a fixed grid instead, a quiet gap between two
/// ornaments counts only when a grid line happens to fall at its start, and the figure says
/// more about that alignment than about the ticks.
#include <cstdint>
#include <deque>
#include <optional>

namespace sol::bench {

class QuietestSpan {
public:
    explicit QuietestSpan(double spanSeconds) : span_(spanSeconds) {}

    /// A sample: the watch's clock, the process's CPU time and the frames drawn so far.
    void Add(double seconds, double cpuSeconds, std::uint64_t frames = 0) {
        samples_.push_back({seconds, cpuSeconds, frames});
        // Each stretch ends at the newest sample and starts at the latest one still a full span
        // before it: the shortest, least diluted stretch ending there.
        while (samples_.size() >= 3 && seconds - samples_[1].seconds >= span_)
            samples_.pop_front();
        const Sample& start = samples_.front();
        const double length = seconds - start.seconds;
        if (samples_.size() < 2 || length < span_) return;
        const double share = (cpuSeconds - start.cpuSeconds) / length;
        if (!least_ || share < *least_) {
            least_ = share;
            frames_ = frames - start.frames;
        }
    }

    /// CPU seconds over real seconds in the quietest stretch; none until a span has passed.
    std::optional<double> Share() const { return least_; }
    /// The frames drawn in the quietest stretch.
    std::uint64_t Frames() const { return frames_; }

private:
    struct Sample {
        double seconds;
        double cpuSeconds;
        std::uint64_t frames;
    };
    double span_;
    std::deque<Sample> samples_;
    std::optional<double> least_;
    std::uint64_t frames_ = 0;
};

}  // namespace sol::bench
