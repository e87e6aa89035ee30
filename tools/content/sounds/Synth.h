#pragma once
/// A small synthesiser for the game's interface sounds: tones with gliding pitch, partials and
/// a plucked or bowed envelope, and filtered noise, mixed and brought to one loudness so that
/// every sound sits at the same level.
#include <string>
#include <vector>

#include "SceneFile.h"

namespace content::sounds {

constexpr int kSampleRate = 44100;

/// A recipe: the "tone" and "noise" lines of a sound description (same line format as the
/// scene descriptions, with "kind sound").
///
///     tone at=0 length=0.3 pitch=660..990 wave=sine partials=1,0.4 attack=0.004 decay=0.2 gain=0.7
///     noise at=0 length=0.12 low=4000 high=300 attack=0.002 decay=0.06 gain=0.4
///     level loudness=-20 room=0.25   the RMS of the loudest 50 ms, in dB below full scale, and
///                                     how much of a small room's echo is added
///
/// Times are seconds. Pitch glides exponentially from the first to the second value.
std::vector<float> Synthesise(const scenes::SceneFile& recipe);

/// The RMS of the loudest 50 ms window, in dB below full scale.
double Loudness(const std::vector<float>& samples);

/// 16-bit mono PCM in a RIFF WAVE container.
std::string EncodeWav(const std::vector<float>& samples);

}  // namespace content::sounds
