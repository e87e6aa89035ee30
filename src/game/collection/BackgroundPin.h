#pragma once
/// The pin of the photo and gift viewers: a settings key holds the id of the picture pinned as
/// the table's background, 0 for none, and the viewer's pin button says which way it will turn.
#include <string_view>

namespace sol {
class Object;
}

namespace sol::game {

/// Pins the id under the key, or unpins it when it is the pinned one, and tells the player
/// which it was.
void ToggleBackgroundPin(std::string_view key, int id);
/// Tells the table and its cards to read their pictures again once the pin has changed.
void AnnounceBackgroundChange(const void* sender);
/// The pin button's label ("Text") and icon ("Image") for whether the id is pinned under the key.
void ShowBackgroundPin(Object& button, std::string_view key, int id);

}  // namespace sol::game
