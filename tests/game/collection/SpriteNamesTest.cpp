// Every sprite that the collection's layouts name is in the built atlases: a name with the
// wrong atlas draws a blank white box and says nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "CollectionWorld.h"
#include "base/File.h"
#include "engine/app/App.h"
#include "engine/render/AtlasLibrary.h"

namespace sol::game::test {
namespace {

TEST(SpriteNames, EverySpriteTheCollectionLayoutsNameIsInAnAtlas) {
    CollectionWorld world({540, 960}, "sprites");
    const std::filesystem::path layouts = std::filesystem::path(SOLITAIRE_BUILT_CONTENT) / "layouts/Modules";
    const std::regex sprite(R"re(Sprite="([^"]+)")re");
    int named = 0;
    for (const char* module : {"Home", "Photo", "GiftPhoto", "Lottery", "Calendar", "Common"})
        for (const auto& file : std::filesystem::recursive_directory_iterator(layouts / module)) {
            if (file.path().extension() != ".xml") continue;
            const std::string text = File::Read(file.path().string());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), sprite); it != std::sregex_iterator(); ++it) {
                ++named;
                EXPECT_NE(world.Drive().GetApp().Atlases().Find((*it)[1].str()), nullptr)
                    << file.path().filename() << " names " << (*it)[1];
            }
        }
    EXPECT_GT(named, 50);
}

}  // namespace
}  // namespace sol::game::test
