#pragma once
/// A set of named sprites on one or more texture pages, read from a small JSON description:
///     {"pages": ["Game_Pokers_0.png"],
///      "sprites": [{"name": "card_back", "page": 0, "rect": [x, y, w, h],
///                   "pivot": [0.5, 0.5], "border": [l, b, r, t], "pixelsPerUnit": 100}]}
/// Page files lie beside the description. Rectangles count from the page's top-left corner,
/// as image tools do; "pivot", "border" and "pixelsPerUnit" may be left out.
/// Atlases that a graphic names before anyone loaded them are asked for late, by name,
/// through one handler that the game installs.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace sol {

class SpriteAtlas {
public:
    /// Reads the description and its pages; throws IoError or ParseError naming the file.
    static std::shared_ptr<SpriteAtlas> Load(const std::filesystem::path& description);
    /// An atlas made in code (tests, generated pictures).
    static std::shared_ptr<SpriteAtlas> Make(std::string name, std::vector<std::shared_ptr<Sprite>> sprites);

    const std::string& Name() const { return mName; }
    /// The sprite of that name, or null when the atlas lacks it.
    std::shared_ptr<Sprite> Find(std::string_view name) const;
    std::vector<std::string> Names() const;

    using Receiver = std::function<void(std::shared_ptr<SpriteAtlas>)>;
    using LateHandler = std::function<void(const std::string& atlasName, Receiver receiver)>;
    /// Installs the handler that serves atlases requested before they were loaded.
    static void SetLateHandler(LateHandler handler);
    /// Asks the handler for an atlas; the receiver runs when it answers (perhaps at once,
    /// perhaps in a later frame, perhaps never for an atlas that fails to load). With no
    /// handler installed the request is logged as an error and dropped.
    static void RequestLate(const std::string& atlasName, Receiver receiver);

private:
    std::string mName;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> mSprites;
};

}  // namespace sol
