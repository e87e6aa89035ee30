#pragma once
/// Starts and ends the card dance: builds the tracks of a dance group from the data tables
/// and hands the foundations' cards to the dance. The table holds it on its dance area.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "game/cards/dance/DancerData.h"

namespace sol::game {

class CardItem;
class CardTable;
class DanceManager;

class DanceIniter : public Component {
public:
    /// Builds the tracks and starts the dance on the four foundation holders (in the order the
    /// table lists them). With tracks that cannot be danced nothing starts.
    void Show(CardTable& table, const std::vector<CardItem*>& holders, std::function<void()> callback);
    /// The tracks of the group the developer panel chose, else of a group drawn at random.
    std::optional<DancerData> GetNextDanceTrack() const;
    /// "x,y|x,y|..." with a point as the decimal separator; empty text gives no points.
    /// Throws a ParseError for a part without "," or without a number.
    static std::vector<Vec2> ParseDanceValue(std::string_view text);
    /// Lets a running dance fade out.
    void Hide();
    /// Stops the dance at once, without its callback.
    void ResetValue();
    DanceManager& Manager() const;

protected:
    void Awake() override;

private:
    /// The tracks of the running dance go to the manager, which keeps them.
    DanceManager* manager = nullptr;
};

}  // namespace sol::game
