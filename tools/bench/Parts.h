#pragma once
/// The parts of the bench. Each runs in a process of its own (singletons never reset, and
/// resident memory is per process) and puts its figures into the results.
#include <filesystem>
#include <string>

#include "Results.h"
#include "engine/render/Pixels.h"

namespace sol::bench {

struct BenchOptions {
    /// The built content the game and the bare window read.
    std::filesystem::path content;
    PixelSize size{540, 960};
    /// Deals played on the board; memory growth is taken from a tenth of them to the last.
    int deals = 200;
    /// Seconds of real time each scene at rest is watched: the mean CPU over it, ornaments,
    /// hints and ticks included, and its quietest span.
    float restSeconds = 60;
    /// Frames the bare window draws to time its frame.
    int frames = 300;
};

/// One background picture and 80 quads, a frame redrawn each pass, then left at rest on the
/// machine's clock: what the game is measured against. Puts "bare.first_frame_at",
/// "bare.frame_ms", "bare.rss_mib", "bare.rest.*" and "renderer".
void RunBare(const BenchOptions& options, Results& results);
/// The game on the machine's clock: its first frame, when home takes input, home at rest,
/// then Play tapped and the board at rest.
void RunStart(const BenchOptions& options, Results& results);
/// The game on a stepped clock: the start's fixed waits, the deal's frames, the board's memory, and the memory growth
/// over many deals with albums and videos between.
void RunPlay(const BenchOptions& options, Results& results);
/// The tour through every screen: the slowest pass while each opens.
void RunScreens(const BenchOptions& options, Results& results);

}  // namespace sol::bench
