#pragma once
/// The quiet stretches of a watch, wherever they fall. A watch samples the process's CPU time
/// once a pass; a stretch runs from one sample to a later one at least the span's length
/// after it, and it is quiet when no frame was drawn in it. Cut into a fixed grid instead, a
/// quiet gap between two ornaments counts only when a grid line happens to fall at its start,
/// and the figure says more about that alignment than about the ticks.
///
/// The quietest stretch is the luckiest of them, and a window where nothing is drawn has far
/// more quiet stretches to be lucky in than a board whose idle cue leaves gaps only a little
/// longer than the span; the median of the quiet stretches is what a quiet span costs.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace sol::bench {

class QuietSpans {
public:
    explicit QuietSpans(double spanSeconds) : span_(spanSeconds) {}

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
        (frames == start.frames ? quiet_ : drawing_).push_back(share);
        if (!least_ || share < *least_) {
            least_ = share;
            frames_ = frames - start.frames;
        }
    }

    /// CPU seconds over real seconds in the quietest stretch; none until a span has passed.
    std::optional<double> Share() const { return least_; }
    /// The frames drawn in the quietest stretch.
    std::uint64_t Frames() const { return frames_; }
    /// The median share of the stretches in which no frame was drawn, or of all of them when
    /// every one drew; none until a span has passed.
    std::optional<double> Median() const {
        std::vector<double> shares = quiet_.empty() ? drawing_ : quiet_;
        if (shares.empty()) return std::nullopt;
        const auto middle = shares.begin() + static_cast<std::ptrdiff_t>(shares.size() / 2);
        std::nth_element(shares.begin(), middle, shares.end());
        return *middle;
    }
    /// How many stretches drew no frame.
    std::size_t QuietCount() const { return quiet_.size(); }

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
    std::vector<double> quiet_, drawing_;
};

}  // namespace sol::bench
