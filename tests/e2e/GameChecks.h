#pragma once
// What the outside-in tests ask of a started game, in process: that it reached home, that a
// deal can be dealt from there, and what the data folder holds.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "StartFixture.h"

namespace sol::e2e {

/// Steps until the home screen is open and the loading layer has gone.
bool ReachHome(game::test::Start& start, float maxSeconds = 30);
/// Taps home's Play button and steps until the dealt table is playable.
bool DealFromHome(game::test::Start& start, float maxSeconds = 15);
/// Presses and releases on the centre of the object at this path below the form.
bool TapInForm(game::test::Start& start, int formId, const std::string& path);

/// Every pair of one store file; nothing when it is missing or does not read completely.
std::optional<std::map<std::string, std::string>> ReadStore(const std::filesystem::path& file);
/// The player record's login time (milliseconds since 1970) in the data folder's settings.
std::optional<std::int64_t> StoredLoginTime(const std::filesystem::path& data);

}  // namespace sol::e2e
