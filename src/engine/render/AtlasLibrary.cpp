/*
 * Keeps atlases by name and turns a lookup for a missing one into a single request to the
 * installed handler. Awaits and Find split a path at its last slash and go through Atlas, so even
 * asking whether a path is awaited can send the request. The answer comes back through Add, at
 * once or later.
 */
#include "engine/render/AtlasLibrary.h"

#include "base/Log.h"

namespace sol {

void AtlasLibrary::Add(std::shared_ptr<SpriteAtlas> atlas) {
    if (!atlas) return;
    mAtlases[atlas->Name()] = std::move(atlas);
    ++mVersion;
}

std::shared_ptr<SpriteAtlas> AtlasLibrary::Atlas(const std::string& name) {
    if (auto it = mAtlases.find(name); it != mAtlases.end()) return it->second;
    // The name is recorded before the handler runs, so a repeated lookup returns null without
    // asking again, and a missing handler is logged once per name.
    if (!mRequested.insert(name).second) return nullptr;
    if (!mLateHandler) {
        Log::Error("sprite atlas " + name + " was requested but no one serves atlases");
        return nullptr;
    }
    const unsigned generation = mGeneration;
    mLateHandler(name, [this, generation](std::shared_ptr<SpriteAtlas> atlas) {
        if (generation == mGeneration) Add(std::move(atlas));
    });
    // The handler may have answered inside the call, so the map is searched again.
    auto it = mAtlases.find(name);
    return it == mAtlases.end() ? nullptr : it->second;
}

std::shared_ptr<SpriteAtlas> AtlasLibrary::Known(std::string_view name) const {
    auto it = mAtlases.find(name);
    return it == mAtlases.end() ? nullptr : it->second;
}

void AtlasLibrary::Release(std::string_view name) {
    if (auto it = mAtlases.find(name); it != mAtlases.end()) mAtlases.erase(it);
    if (auto it = mRequested.find(name); it != mRequested.end()) mRequested.erase(it);
}

void AtlasLibrary::Forget() {
    mAtlases.clear();
    mRequested.clear();
    ++mGeneration;
    ++mVersion;
}

bool AtlasLibrary::Awaits(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || !mLateHandler) return false;
    return !Atlas(std::string(path.substr(0, slash)));
}

std::shared_ptr<const Sprite> AtlasLibrary::Find(std::string_view path) {
    // "a/b/c" asks atlas "a/b" for sprite "c".
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return nullptr;
    auto atlas = Atlas(std::string(path.substr(0, slash)));
    return atlas ? atlas->Find(path.substr(slash + 1)) : nullptr;
}

}  // namespace sol
