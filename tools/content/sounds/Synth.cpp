#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>

namespace content::sounds {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kWindowSeconds = 0.05;
constexpr double kDefaultLoudness = -20.0;  // soft: well below full scale, even on phone speakers
constexpr double kPeakCeiling = 0.7;        // about -3 dB, so no sound ever clips
constexpr double kDefaultRoom = 0.25;
constexpr double kRoomTailSeconds = 0.25;
/// No effect sound lasts anywhere near this; a line beyond it is a slip of the pen.
constexpr double kLongestSeconds = 60;

/// Rises over `attack`, then falls away exponentially with time constant `decay`; a short
/// fade at the end of `length` ends every voice at silence, so nothing clicks.
double Envelope(double t, double length, double attack, double decay) {
    if (t < 0 || t >= length) return 0;
    double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    double fall = decay > 0 ? std::exp(-std::max(0.0, t - attack) / decay) : 1.0;
    double tail = std::min(1.0, (length - t) / 0.01);
    return rise * fall * tail;
}

double Wave(const std::string& shape, double phase) {
    double p = phase - std::floor(phase);
    if (shape == "sine") return std::sin(kTwoPi * p);
    if (shape == "triangle") return 1.0 - 4.0 * std::abs(p - 0.5);
    // A rounded square: a few odd harmonics only, never harsh.
    if (shape == "soft") return std::sin(kTwoPi * p) + std::sin(3 * kTwoPi * p) / 5 + std::sin(5 * kTwoPi * p) / 12;
    throw scenes::SceneError(0, "unknown wave " + shape);
}

/// The first sample and the number of samples of a line that starts `at` seconds in and lasts
/// `length` seconds; a start before the sound's own would write outside it.
std::pair<std::size_t, std::size_t> SampleSpan(const scenes::Layer& line, double at, double length) {
    if (!(at >= 0 && at < kLongestSeconds)) line.Fail("at must be from 0 to " + std::to_string(kLongestSeconds) + " s");
    if (!(length < kLongestSeconds)) line.Fail("length must be below " + std::to_string(kLongestSeconds) + " s");
    const auto samples = [](double seconds) { return static_cast<std::size_t>(std::max(0.0, seconds) * kSampleRate); };
    return {samples(at), samples(length)};
}

void AddTone(const scenes::Layer& line, std::vector<float>& mix) {
    double at = line.Number("at", 0), length = line.Number("length", 0.2);
    auto pitch = line.Range("pitch", {440, 440});
    if (pitch.first <= 0 || pitch.second <= 0) line.Fail("pitch must be above 0");
    std::string shape = line.Text("wave", "sine");
    auto partials = line.Numbers("partials");
    if (partials.empty()) partials = {1.0};
    double attack = line.Number("attack", 0.005), decay = line.Number("decay", length / 3),
           gain = line.Number("gain", 0.5);
    double vibrato = line.Number("vibrato", 0);
    Wave(shape, 0);  // an unknown wave fails here, before any sample is made
    const auto [start, count] = SampleSpan(line, at, length);
    if (mix.size() < start + count) mix.resize(start + count, 0.0f);
    std::vector<double> phases(partials.size(), 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double f = pitch.first * std::pow(pitch.second / pitch.first, std::min(1.0, t / length));
        f *= 1.0 + vibrato * std::sin(kTwoPi * 5.5 * t);
        double value = 0;
        for (std::size_t k = 0; k < partials.size(); ++k) {
            // Higher partials die sooner, as on a struck bar or a plucked string.
            phases[k] += f * (k + 1) / kSampleRate;
            value += partials[k] * Wave(shape, phases[k]) * std::exp(-t * k * 6.0);
        }
        mix[start + i] += static_cast<float>(gain * Envelope(t, length, attack, decay) * value);
    }
}

void AddNoise(const scenes::Layer& line, std::vector<float>& mix, std::mt19937& random) {
    double at = line.Number("at", 0), length = line.Number("length", 0.1);
    double low = line.Number("low", 8000), high = line.Number("high", 100);
    double attack = line.Number("attack", 0.002), decay = line.Number("decay", length / 3),
           gain = line.Number("gain", 0.3);
    auto sweep = line.Range("sweep", {low, low});  // the low-pass corner may glide too
    const auto [start, count] = SampleSpan(line, at, length);
    if (mix.size() < start + count) mix.resize(start + count, 0.0f);
    std::uniform_real_distribution<double> white(-1.0, 1.0);
    double lowState = 0, highState = 0, lastLow = 0;
    double highCoefficient = std::exp(-kTwoPi * high / kSampleRate);
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double corner = sweep.first * std::pow(sweep.second / sweep.first, std::min(1.0, t / length));
        double lowCoefficient = 1.0 - std::exp(-kTwoPi * corner / kSampleRate);
        lowState += lowCoefficient * (white(random) - lowState);
        // One-pole high-pass: what the low-pass let through, less its slow drift.
        highState = highCoefficient * (highState + lowState - lastLow);
        lastLow = lowState;
        mix[start + i] += static_cast<float>(gain * 2.0 * Envelope(t, length, attack, decay) * highState);
    }
}

/// A little room round the sound: three feedback echoes, short enough to blur into one soft
/// tail, so the dry synthetic voices sound less bare. `amount` 0 leaves the sound dry.
void AddRoom(std::vector<float>& mix, double amount) {
    if (amount <= 0) return;
    const double delays[] = {0.0297, 0.0371, 0.0411};
    const double feedback = 0.35;
    const std::size_t dry = mix.size();
    mix.resize(dry + static_cast<std::size_t>(kRoomTailSeconds * kSampleRate), 0.0f);
    std::vector<float> wet(mix.size(), 0.0f);
    for (double delay : delays) {
        auto d = static_cast<std::size_t>(delay * kSampleRate);
        std::vector<float> line(mix.size(), 0.0f);
        for (std::size_t i = 0; i < mix.size(); ++i) {
            float back = i >= d ? line[i - d] : 0.0f;
            line[i] = mix[i] + static_cast<float>(feedback) * back;
            wet[i] += back;
        }
    }
    for (std::size_t i = 0; i < mix.size(); ++i) {
        // The tail fades to silence by the end of the buffer.
        double fade = i < dry ? 1.0 : 1.0 - static_cast<double>(i - dry) / (mix.size() - dry);
        mix[i] = static_cast<float>((mix[i] + amount / 3.0 * wet[i]) * fade);
    }
}

}  // namespace

double Loudness(const std::vector<float>& samples) {
    const std::size_t window = static_cast<std::size_t>(kWindowSeconds * kSampleRate);
    double best = 0, sum = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
        if (i >= window) sum -= static_cast<double>(samples[i - window]) * samples[i - window];
        best = std::max(best, sum);
    }
    double rms = std::sqrt(best / static_cast<double>(std::min(window, std::max<std::size_t>(samples.size(), 1))));
    return rms > 0 ? 20.0 * std::log10(rms) : -200.0;
}

std::vector<float> Synthesise(const scenes::SceneFile& recipe) {
    std::vector<float> mix;
    std::mt19937 random(7);
    double target = kDefaultLoudness;
    double room = kDefaultRoom;
    for (const auto& line : recipe.layers) {
        try {
            if (line.kind == "tone")
                AddTone(line, mix);
            else if (line.kind == "noise")
                AddNoise(line, mix, random);
            else if (line.kind == "level")
                target = line.Number("loudness");
            else
                line.Fail("a sound is made of tone, noise and level lines");
        } catch (const scenes::SceneError& error) {
            if (error.Line() == 0) throw scenes::SceneError(line.line, error.what());
            throw;
        }
    }
    if (mix.empty()) throw scenes::SceneError(0, "a sound needs a tone or a noise");
    AddRoom(mix, room);
    double gain = std::pow(10.0, (target - Loudness(mix)) / 20.0);
    float peak = 0;
    for (float s : mix)
        peak = std::max(peak, std::abs(s));
    gain = std::min(gain, kPeakCeiling / std::max(1e-9, static_cast<double>(peak)));
    for (float& s : mix)
        s = static_cast<float>(s * gain);
    return mix;
}

std::string EncodeWav(const std::vector<float>& samples) {
    std::string out;
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out += "RIFF";
    put(36 + dataBytes, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(kSampleRate, 4);
    put(kSampleRate * 2, 4);
    put(2, 2);
    put(16, 2);
    out += "data";
    put(dataBytes, 4);
    for (float s : samples) {
        auto value = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        put(static_cast<std::uint16_t>(value), 2);
    }
    return out;
}

}  // namespace content::sounds
