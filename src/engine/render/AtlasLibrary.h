#pragma once
/// Where graphics get their sprites by name ("Game_Pokers/card_back": the atlas, then the
/// sprite). Atlases that are asked for before anyone loaded them are requested late, once,
/// through one handler that the game installs; when an atlas arrives the version grows so
/// that graphics bind again.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/SpriteAtlas.h"

namespace sol {

class AtlasLibrary : public SpriteSource {
public:
    using Receiver = std::function<void(std::shared_ptr<SpriteAtlas>)>;
    using LateHandler = std::function<void(const std::string& atlasName, Receiver receiver)>;

    /// Installs the handler that serves atlases requested before they were loaded. It may
    /// answer at once, in a later frame, or never (an atlas that fails to load).
    void SetLateHandler(LateHandler handler) { mLateHandler = std::move(handler); }
    /// Makes an atlas known under its name, replacing one of that name.
    void Add(std::shared_ptr<SpriteAtlas> atlas);
    /// The atlas of that name if it is known; otherwise asks the handler for it (once until
    /// Forget) and answers null for now.
    std::shared_ptr<SpriteAtlas> Atlas(const std::string& name);
    /// The atlas of that name if it is known, without asking for it.
    std::shared_ptr<SpriteAtlas> Known(std::string_view name) const;
    /// Forgets one atlas and its request, so that the next lookup asks for it again: what
    /// the game does once nothing shows the atlas, to free its pages.
    void Release(std::string_view name);
    /// Forgets every atlas and every request made.
    void Forget();

    std::shared_ptr<const Sprite> Find(std::string_view path) override;
    /// True while the path's atlas is asked for and has not arrived; a path naming no atlas,
    /// or one with no handler to serve it, awaits nothing.
    bool Awaits(std::string_view path) override;
    unsigned Version() const override { return mVersion; }

private:
    LateHandler mLateHandler;
    std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> mAtlases;
    std::set<std::string, std::less<>> mRequested;
    unsigned mVersion = 0;
    // Grows with every Forget, so that an answer to a request made before it is ignored.
    unsigned mGeneration = 0;
};

}  // namespace sol
