/*
 * Turns the figures of the parts into rows that hold a measured value against a bound, then lays
 * the rows out as text. Except for home input and memory growth, the bounds are built on the bare
 * window's figures from the same run, so they move with the speed of the host. A row whose figures
 * are incomplete is kept and marked missing, which gives the table the same rows in the same order
 * whichever parts ran. MakeRows makes every decision; FormatTable only prints what the rows say
 * and adds background figures that are not judged.
 */
#include "Table.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace sol::bench {
namespace {

/// The bounds the game is held to, against the bare window where they say so.
constexpr double kFirstFrameTimes = 2.5;
// Added to the fixed waits that the start part reports, not to a figure of the bare window.
constexpr double kHomeInputSlackSeconds = 0.6;
constexpr double kDealFrameTimes = 2.5;
constexpr int kDealDrawCalls = 15;
/// Times of the main thread alone are held to a share of the bare window's frame, so that a
/// busy host, which slows both, does not decide them; on a quiet host, where the bare frame is
/// short, a fixed time a player does not feel is enough. Either one passes.
constexpr double kUpdateBatchTimes = 0.1;
// The larger of this and the share of the bare frame is the limit: a bare frame of 2 ms gives
// max(0.3, 0.2) = 0.3 ms, one of 8 ms gives 0.8 ms.
constexpr double kUpdateBatchMs = 0.3;
constexpr double kOpeningFrameTimes = 8;
// Works the same way: a bare frame of 2 ms leaves the limit at 25 ms, one of 5 ms raises it to 40
// ms.
constexpr double kOpeningFrameMs = 25;
/// CPU at rest, in points above what the bare window's loop spends resting in the same run:
/// in a quiet span (the ticks alone) and over the whole watch (ornaments and hints too).
constexpr double kQuietCpuPoints = 0.3;
constexpr double kMeanCpuPoints = 3;
// Added to the bare window's resident memory, whereas the growth limit below stands alone.
constexpr double kBoardExtraMiB = 40;
constexpr double kGrowthMiB = 5;

// Every argument is passed as a double, so a pattern may hold only floating-point conversions, at
// most three of them, and whole numbers are printed with %.0f. Arguments the pattern does not use
// are ignored, and text beyond 159 characters is cut.
std::string Format(const char* pattern, double a, double b = 0, double c = 0) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

// Leaves pass false and sets missing, which the table shows as a dash instead of a failure.
Row Missing(std::string what) { return {std::move(what), "not measured", "", false, true}; }

/// Frames drawn, quiet allocations and what a quiet span costs at rest. Ornaments, hints and
/// the clock may draw now and then; at rest means most passes draw nothing, those in which
/// nothing changed allocate nothing, and between ornaments the ticks cost next to nothing
/// beside the bare loop's. A quiet span is held to the bare window's by their medians; the
/// quietest of each is shown beside them.
Row RestRow(const Results& r, const std::string& prefix, const std::string& what) {
    auto frames = r.Get(prefix + ".frames"), allocations = r.Get(prefix + ".quiet_allocations"),
         median = r.Get(prefix + ".quiet_median_cpu_percent"), spans = r.Get(prefix + ".quiet_spans"),
         quiet = r.Get(prefix + ".quiet_cpu_percent"), passes = r.Get(prefix + ".passes"),
         seconds = r.Get(prefix + ".seconds"), bare = r.Get("bare.rest.quiet_median_cpu_percent"),
         grid = r.Get(prefix + ".grid_quiet_cpu_percent"), quietFrames = r.Get(prefix + ".quiet_frames");
    // One absent figure makes the whole row missing, since each is needed for the verdict or the
    // text.
    if (!frames || !allocations || !median || !spans || !quiet || !passes || !seconds || !bare || !grid || !quietFrames)
        return Missing(what);
    // The slack is in percentage points, not a factor: a bare median of 0.2% gives a bound of
    // 0.5%.
    const double bound = *bare + kQuietCpuPoints;
    Row row{what,
            Format("%.0f frames in %.3g s, ", *frames, *seconds) +
                Format("%.0f allocations, a quiet 2 s %.2f%% CPU", *allocations, *median) +
                Format(" (median of %.0f drawing nothing; quietest %.2f%%", *spans, *quiet) +
                Format(" with %.0f frames, of 2 s from the start %.2f%%)", *quietFrames, *grid),
            Format("most passes draw none, 0 allocations, %.2f%% (bare %.2f%% + %.1f)", bound, *bare, kQuietCpuPoints)};
    // All three conditions must hold. Fewer than half of the passes may draw: of 200 passes, 99
    // frames are accepted and 100 are not. One allocation in a quiet pass fails the row whatever
    // the CPU figure.
    row.pass = *frames * 2 < *passes && *allocations == 0 && *median <= bound;
    return row;
}

/// The CPU over the whole watch, everything included: what a player's fan hears.
Row MeanCpuRow(const Results& r, const std::string& prefix, const std::string& where) {
    auto cpu = r.Get(prefix + ".cpu_percent"), seconds = r.Get(prefix + ".seconds"), frames = r.Get(prefix + ".frames"),
         bare = r.Get("bare.rest.cpu_percent");
    if (!cpu || !seconds || !frames || !bare) return Missing("Mean CPU at rest, " + where);
    // A bare mean of 1.5% allows 4.5% here. Unlike the quiet row, the frames drawn are shown but
    // not judged.
    const double bound = *bare + kMeanCpuPoints;
    return {Format("Mean CPU over %.3g s, ", *seconds) + where, Format("%.2f%% (%.0f frames drawn)", *cpu, *frames),
            Format("%.2f%% (bare %.2f%% + %.0f)", bound, *bare, kMeanCpuPoints), *cpu <= bound};
}

}  // namespace

// Each block looks up its figures in the if's initialiser and dereferences them only when all are
// there. Adding a figure to a row's text therefore means adding it to that condition too.
std::vector<Row> MakeRows(const Results& r) {
    std::vector<Row> rows;
    const auto bareSpawn = r.Get("bare.spawned_at"), bareFirst = r.Get("bare.first_frame_at");
    const auto bareFrame = r.Get("bare.frame_ms"), bareRss = r.Get("bare.rss_mib");
    std::optional<double> bareFirstSeconds;
    // The parent records the spawn time and the child the first frame; the difference is
    // meaningful because both use the machine's monotonic clock. It stays empty unless both were
    // recorded.
    if (bareSpawn && bareFirst) bareFirstSeconds = *bareFirst - *bareSpawn;

    if (auto spawn = r.Get("start.spawned_at"), first = r.Get("start.first_frame_at");
        spawn && first && bareFirstSeconds) {
        // A bare window that needs 0.4 s allows the game 1.0 s.
        const double seconds = *first - *spawn, bound = *bareFirstSeconds * kFirstFrameTimes;
        rows.push_back({"First frame", Format("%.3f s", seconds),
                        Format("%.3f s (%.1f x %.3f s)", bound, kFirstFrameTimes, *bareFirstSeconds),
                        seconds <= bound});
    } else {
        rows.push_back(Missing("First frame"));
    }

    if (auto spawn = r.Get("start.spawned_at"), home = r.Get("start.home_input_at"),
        waits = r.Get("start.fixed_waits_s");
        spawn && home && waits) {
        // Waits that the start-up makes on purpose are part of the bound: with fixed waits of 1.2
        // s, home has to take input within 1.8 s of the spawn.
        const double seconds = *home - *spawn, bound = *waits + kHomeInputSlackSeconds;
        rows.push_back({"Home takes input", Format("%.3f s", seconds),
                        Format("%.3f s (fixed waits %.3f s + %.1f s)", bound, *waits, kHomeInputSlackSeconds),
                        seconds <= bound});
    } else {
        rows.push_back(Missing("Home takes input"));
    }

    if (auto ms = r.Get("deal.frame_ms"), calls = r.Get("deal.draw_calls"), most = r.Get("deal.frame_max_ms"),
        frames = r.Get("deal.frames");
        ms && calls && bareFrame && most && frames) {
        // The time is relative to the bare frame but the number of draw calls is absolute, and
        // both have to be kept. The slowest frame is only shown.
        const double bound = *bareFrame * kDealFrameTimes;
        rows.push_back(
            {"Deal frame, drawn",
             Format("%.2f ms (slowest %.2f, ", *ms, *most) + Format("%.0f frames), %.0f draw calls", *frames, *calls),
             Format("%.2f ms (%.1f x %.2f ms), ", bound, kDealFrameTimes, *bareFrame) + std::to_string(kDealDrawCalls) +
                 " draw calls",
             *ms <= bound && *calls <= kDealDrawCalls});
    } else {
        rows.push_back(Missing("Deal frame, drawn"));
    }

    if (auto ms = r.Get("deal.update_batch_ms"), most = r.Get("deal.update_batch_max_ms"); ms && most && bareFrame) {
        // Taking the larger limit is what makes meeting either one enough.
        const double bound = std::max(kUpdateBatchMs, *bareFrame * kUpdateBatchTimes);
        rows.push_back({"Deal frame, update and batching", Format("%.3f ms (slowest %.3f)", *ms, *most),
                        Format("%.3f ms, or %.1f x %.2f ms", kUpdateBatchMs, kUpdateBatchTimes, *bareFrame),
                        *ms <= bound});
    } else
        rows.push_back(Missing("Deal frame, update and batching"));

    if (auto ms = r.Get("screens.slowest_ms"); ms && bareFrame) {
        const double bound = std::max(kOpeningFrameMs, *bareFrame * kOpeningFrameTimes);
        rows.push_back(
            {"Slowest frame opening a screen", Format("%.1f ms (", *ms) + r.Text("screens.slowest_name") + ")",
             Format("%.0f ms, or %.0f x %.2f ms", kOpeningFrameMs, kOpeningFrameTimes, *bareFrame), *ms <= bound});
    } else
        rows.push_back(Missing("Slowest frame opening a screen"));

    // The prefix has to match the one the watch was filed under, as it is joined with names such
    // as ".frames" to find the figures.
    rows.push_back(RestRow(r, "home", "Home at rest"));
    rows.push_back(MeanCpuRow(r, "home", "home"));
    rows.push_back(RestRow(r, "board", "Board at rest"));
    rows.push_back(MeanCpuRow(r, "board", "board"));

    if (auto rss = r.Get("board.rss_mib"); rss && bareRss) {
        const double bound = *bareRss + kBoardExtraMiB;
        rows.push_back({"Resident memory on the board", Format("%.1f MiB", *rss),
                        Format("%.1f MiB (%.1f + %.0f)", bound, *bareRss, kBoardExtraMiB), *rss <= bound});
    } else {
        rows.push_back(Missing("Resident memory on the board"));
    }

    if (auto from = r.Get("growth.from_rss_mib"), to = r.Get("growth.to_rss_mib"), fromDeal = r.Get("growth.from_deal"),
        toDeal = r.Get("growth.to_deal");
        from && to && fromDeal && toDeal) {
        // Memory that shrank gives a negative growth and passes: from 120 to 124.5 MiB is 4.5 and
        // passes, from 120 to 126 is 6 and fails. The deal numbers only label the row.
        const double growth = *to - *from;
        rows.push_back({Format("Growth, deal %.0f to %.0f", *fromDeal, *toDeal),
                        Format("%.1f MiB (%.1f to %.1f)", growth, *from, *to), Format("%.0f MiB", kGrowthMiB),
                        growth <= kGrowthMiB});
    } else {
        rows.push_back(Missing("Growth over the deals"));
    }
    return rows;
}

std::string FormatTable(const std::vector<Row>& rows, const Results& r) {
    // The starting widths are the lengths of the headings "What", "Measured" and "Bound", so a
    // column is never narrower than its heading.
    std::size_t whatWidth = 4, measuredWidth = 8, boundWidth = 5;
    for (const Row& row : rows) {
        whatWidth = std::max(whatWidth, row.what.size());
        measuredWidth = std::max(measuredWidth, row.measured.size());
        boundWidth = std::max(boundWidth, row.bound.size());
    }
    auto pad = [](const std::string& text, std::size_t width) {
        // The min keeps the unsigned subtraction from wrapping round when the text is longer than
        // the width.
        return text + std::string(width - std::min(width, text.size()), ' ');
    };
    std::string out;
    out += "renderer: " + (r.Text("renderer").empty() ? std::string("unknown") : r.Text("renderer")) + "\n";
    // The line appears only when both times are known. Other figures absent from the results are
    // printed as 0 here, so a 0 can also mean that nothing was measured.
    if (auto spawn = r.Get("bare.spawned_at"), first = r.Get("bare.first_frame_at"); spawn && first)
        out +=
            Format("bare window: first frame %.3f s, ", *first - *spawn) +
            Format("%.2f ms a frame (%.2f ms with one quad moved), %.1f MiB", r.Get("bare.frame_ms").value_or(0),
                   r.Get("bare.part_frame_ms").value_or(0), r.Get("bare.rss_mib").value_or(0)) +
            Format(", at rest %.2f%% CPU (a quiet 2 s %.2f%%, quietest %.2f%%)",
                   r.Get("bare.rest.cpu_percent").value_or(0), r.Get("bare.rest.quiet_median_cpu_percent").value_or(0),
                   r.Get("bare.rest.quiet_cpu_percent").value_or(0)) +
            " (background: " + r.Text("bare.background") + ")\n";
    auto screens = r.Starting("screen.");
    // Sorted from slowest to quickest, because only the first five are listed.
    std::sort(screens.begin(), screens.end(), [](auto& a, auto& b) { return a.second > b.second; });
    if (!screens.empty()) {
        out += "slowest screens to open:";
        for (std::size_t i = 0; i < screens.size() && i < 5; ++i) {
            // The last three characters of the key are dropped; what remains is the name that the
            // "opening." figures are filed under.
            const std::string name = screens[i].first.substr(0, screens[i].first.size() - 3);
            out += Format(" %.0f ms ", screens[i].second) + name;
            // The update time decides whether the breakdown is shown at all; the batch and draw
            // times fall back to 0.
            if (auto update = r.Get("opening." + name + ".update_ms"))
                out += Format(" (update %.0f, batch %.0f, draw %.0f)", *update,
                              r.Get("opening." + name + ".batch_ms").value_or(0),
                              r.Get("opening." + name + ".draw_ms").value_or(0));
        }
        out += Format(" (start-up's slowest pass %.0f ms)\n", r.Get("screens.startup_slowest_ms").value_or(0));
    }
    out += pad("What", whatWidth) + " | " + pad("Measured", measuredWidth) + " | " + pad("Bound", boundWidth) +
           " | Result\n";
    out += std::string(whatWidth, '-') + "-|-" + std::string(measuredWidth, '-') + "-|-" +
           std::string(boundWidth, '-') + "-|-------\n";
    // Missing is tested before pass, since a missing row also has pass false and would otherwise
    // read as FAIL.
    for (const Row& row : rows)
        out += pad(row.what, whatWidth) + " | " + pad(row.measured, measuredWidth) + " | " +
               pad(row.bound, boundWidth) + " | " +
               (row.missing ? "-"
                : row.pass  ? "pass"
                            : "FAIL") +
               "\n";
    return out;
}

}  // namespace sol::bench
