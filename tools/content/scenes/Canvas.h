#pragma once
/// The SVG being written for one frame, and the small tools every layer painter shares:
/// colours, numbers, a seeded random source and the ground lines that plants can stand on.
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Painter.h"

namespace content::scenes {

constexpr double kTwoPi = 6.283185307179586;

/// A repeatable random source: a layer draws the same things in every frame of a loop.
class Random {
public:
    explicit Random(std::uint64_t seed) : mState(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) { Next(); }
    double Next() {
        mState ^= mState << 13;
        mState ^= mState >> 7;
        mState ^= mState << 17;
        return static_cast<double>(mState >> 11) / 9007199254740992.0;
    }
    double Range(double low, double high) { return low + (high - low) * Next(); }
    double Range(std::pair<double, double> range) { return Range(range.first, range.second); }

private:
    std::uint64_t mState;
};

struct Canvas {
    const AnimalLibrary& animals;
    Moment moment;
    std::string defs;
    std::string body;
    int nextId = 0;
    /// Ground lines by layer id: the height of the surface every kGroundStep units across.
    std::map<std::string, std::vector<double>> grounds;

    std::string NewId(const char* prefix) { return prefix + std::to_string(nextId++); }
    /// A wave through the loop: `cycles` whole turns, starting at `offset` (0..1).
    double Wave(int cycles, double offset) const { return std::sin(kTwoPi * (cycles * moment.phase + offset)); }
    /// Where a thing that goes round `cycles` times per loop stands, 0..1.
    double Cycle(int cycles, double offset) const {
        double value = cycles * moment.phase + offset;
        return value - std::floor(value);
    }
    /// The height of a named ground line at x.
    double GroundAt(const std::string& id, double x, int line) const;
};

constexpr double kGroundStep = 10.0;

std::string Hex(unsigned colour);
unsigned Mix(unsigned a, unsigned b, double t);
/// A number for SVG text, with one decimal.
std::string Num(double value);
/// An opacity for SVG text, with three decimals.
std::string Op(double value);

/// The layer painters, by theme.
void PaintSky(const Layer& layer, Canvas& canvas);
void PaintStars(const Layer& layer, Canvas& canvas);
void PaintSun(const Layer& layer, Canvas& canvas);
void PaintClouds(const Layer& layer, Canvas& canvas);
void PaintAurora(const Layer& layer, Canvas& canvas);
void PaintRays(const Layer& layer, Canvas& canvas);
void PaintGlow(const Layer& layer, Canvas& canvas);
void PaintHaze(const Layer& layer, Canvas& canvas);
void PaintMist(const Layer& layer, Canvas& canvas);
void PaintVignette(const Layer& layer, Canvas& canvas);

void PaintRidge(const Layer& layer, Canvas& canvas);
void PaintGround(const Layer& layer, Canvas& canvas);
void PaintMound(const Layer& layer, Canvas& canvas);
void PaintRocks(const Layer& layer, Canvas& canvas);
void PaintWater(const Layer& layer, Canvas& canvas);
void PaintSurf(const Layer& layer, Canvas& canvas);
void PaintFloes(const Layer& layer, Canvas& canvas);
void PaintWaterfall(const Layer& layer, Canvas& canvas);

void PaintTrees(const Layer& layer, Canvas& canvas);
void PaintGrass(const Layer& layer, Canvas& canvas);
void PaintFlowers(const Layer& layer, Canvas& canvas);
void PaintAnimal(const Layer& layer, Canvas& canvas);

void PaintParticles(const Layer& layer, Canvas& canvas);
void PaintBirds(const Layer& layer, Canvas& canvas);
void PaintButterflies(const Layer& layer, Canvas& canvas);

}  // namespace content::scenes
