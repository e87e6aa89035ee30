// The faces of the card views, drawn with the card atlas: which skin they are drawn with,
// which of the two layouts the skin's row chooses, and the row's icon scale.
#include <string>

#include "TableFixture.h"
#include "engine/scene/LayoutRect.h"
#include "engine/ui/Image.h"
#include "framework/core/GameEntryBase.h"
#include "game/cards/CardImage.h"
#include "game/data/CFCardSkinInfo.h"
#include "game/match/SettingsStore.h"
#include "services/datatable/DataTableComponent.h"
#include "support/LogWatch.h"

namespace sol::game::test {
namespace {

constexpr int kSixOfSpades = 6;  // open on top of the third column of deal A
constexpr const char* kSkinKey = "GameCardSkinKey";

Object& Part(CardTable& table, const std::string& path) { return table.CardObject(kSixOfSpades)->At("[Face]/" + path); }

std::string SpriteOf(CardTable& table, const std::string& path) { return Part(table, path).Need<Image>().SpriteName(); }

/// Whether the part has the size of its own sprite.
bool HasNativeSize(CardTable& table, const std::string& path) {
    const Object& part = Part(table, path);
    const Vec2 own = part.Need<Image>().PreferredSize();
    return own.x > 0 && part.Need<LayoutRect>().Size() == own;
}

/// The card-skin table holds only this row for skin 3 (the columns of the table's source).
void SkinThreeIs(const std::string& columns) {
    GameEntryBase::DataTable->CreateDataTable<CFCardSkinInfo>().ParseText("\t3\t\t" + columns + "\n", nullptr);
}

TEST_F(DrawnTableTest, AFaceIsDrawnWithSkinThreeWhateverSkinIsStored) {
    Deal(DealA());
    // A skin the table has no row for, and another skin of the table.
    for (int stored : {5, 2}) {
        MatchSettings().SetInt(kSkinKey, stored);
        table->UpdateCards();
        EXPECT_EQ(SpriteOf(*table, "[Num]"), "Game_Pokers/Card-Black-Num-06-s3") << stored;
        EXPECT_EQ(SpriteOf(*table, "[Icon]"), "Game_Pokers/Card-Color-Spades-s3") << stored;
        EXPECT_EQ(SpriteOf(*table, "[Main]"), "Game_Pokers/Card-Color-Spades-s3") << stored;
        for (const char* part : {"[Num]", "[Icon]", "[Main]"})
            EXPECT_TRUE(Part(*table, part).ActiveSelf()) << stored << " " << part;
        EXPECT_EQ(MatchSettings().GetInt(kSkinKey, 0), 3) << stored;
    }
}

TEST_F(DrawnTableTest, TheSkinRowChoosesTheClassicLayoutOrTheSingleOneWithItsIconScale) {
    Deal(DealA());
    // NumSkin, MainSkin, JQKSkin, IsClassic, ContentSkin, IconScaleX, IconScaleY, LockType.
    SkinThreeIs("1\t1\t1\t1\t1\t1\t1\t0");
    table->UpdateCards();
    EXPECT_TRUE(Part(*table, "[Classic]").ActiveSelf());
    for (const char* part : {"[Num]", "[Icon]", "[Main]"})
        EXPECT_FALSE(Part(*table, part).ActiveSelf()) << part;
    for (const char* corner : {"[Classic]/[Num1]", "[Classic]/[Num2]"}) {
        EXPECT_EQ(SpriteOf(*table, corner), "Game_Pokers/Card-Black-Num-06-s1");
        EXPECT_TRUE(HasNativeSize(*table, corner)) << corner;
    }
    for (const char* corner : {"[Classic]/[Icon1]", "[Classic]/[Icon2]"}) {
        EXPECT_EQ(SpriteOf(*table, corner), "Game_Pokers/Card-Color-Spades-s1");
        EXPECT_TRUE(HasNativeSize(*table, corner)) << corner;
    }
    EXPECT_EQ(SpriteOf(*table, "[Classic]/[Main]"), "Game_Pokers/ui_bg_pukpaihuawen06_Spades-s1");
    EXPECT_TRUE(HasNativeSize(*table, "[Classic]/[Main]"));
    // The second corner is the first one turned over.
    EXPECT_FLOAT_EQ(Part(*table, "[Classic]/[Num2]").LocalRotation().z, 180);
    EXPECT_LT(Part(*table, "[Classic]/[Num2]").WorldPosition().y, Part(*table, "[Classic]/[Num1]").WorldPosition().y);
    // A tagged card keeps its corners and shows the tag in the middle.
    auto& face = table->CardObject(kSixOfSpades)->Need<CardImage>();
    face.SetRemoveLevelTag(true);
    EXPECT_EQ(SpriteOf(*table, "[Classic]/[Main]"), "Game_Pokers/ui_Back_box_7");
    EXPECT_EQ(SpriteOf(*table, "[Classic]/[Num1]"), "Game_Pokers/Card-Black-Num-06-s1");
    face.SetRemoveLevelTag(false);

    // A row that is not classic: the single layout, its suit icon at the row's scale.
    SkinThreeIs("3\t3\t1\t0\t0\t0.5\t0.6\t0");
    table->UpdateCards();
    EXPECT_FALSE(Part(*table, "[Classic]").ActiveSelf());
    EXPECT_EQ(SpriteOf(*table, "[Icon]"), "Game_Pokers/Card-Color-Spades-s3");
    EXPECT_TRUE(HasNativeSize(*table, "[Icon]"));
    EXPECT_EQ(Part(*table, "[Icon]").LocalScale(), Vec3(0.5f, 0.6f, 1));
    EXPECT_TRUE(HasNativeSize(*table, "[Num]"));
    EXPECT_FALSE(HasNativeSize(*table, "[Main]")) << "the middle keeps the face's square";
}

TEST_F(TableTest, APartMissingFromAFaceIsReportedAndSkippedAndTheFacesAreDrawnAgainOnRequest) {
    Deal(DealA());
    Object& face = table->CardObject(kSixOfSpades)->At("[Face]");
    // The face's numeral taken away: the image loader names the sprite it had no image for,
    // and the other parts are drawn all the same.
    Object& numeral = face.At("[Num]");
    numeral.SetParent(canvas, false);
    sol::test::ExpectErrorLog("ReplaceImageInAtlas obj is null,Game_Pokers-Card-Black-Num-06-s3");
    face.Find("[Icon]")->Need<Image>().SetSpriteName("");
    table->CardObject(kSixOfSpades)->Need<CardImage>().UpdateCardImage();
    EXPECT_EQ(face.At("[Icon]").Need<Image>().SpriteName(), "Game_Pokers/Card-Color-Spades-s3");
    numeral.SetParent(face, false);

    // Faces drawn over by something else come back from each card's suit and rank.
    Object& three = table->CardObject(3)->At("[Face]/[Num]");
    const std::string own = three.Need<Image>().SpriteName();
    three.Need<Image>().SetSpriteName("Game_Pokers/ui_Back_box_7");
    table->ChangeCardFace();
    EXPECT_EQ(three.Need<Image>().SpriteName(), own);
}

}  // namespace
}  // namespace sol::game::test
