/*
 * Ties each component class of the collection screens to the text name that layouts use for it.
 * Everything happens in one function, which keeps no state of its own.
 */
#include "game/collection/Register.h"

#include "engine/scene/Register.h"
#include "game/collection/FeatureUnlockForm.h"
#include "game/collection/GiftAlbum.h"
#include "game/collection/LotteryDrawForm.h"
#include "game/collection/LotteryItem.h"
#include "game/collection/LotteryMainForm.h"
#include "game/collection/PhotoShopForm.h"
#include "game/collection/PhotoShowForm.h"
#include "game/collection/ScreenshotForm.h"
#include "game/collection/UpdateRes.h"

namespace sol::game {

// The text is a separate key from the class name, so renaming a class must leave its text alone or
// layouts using the old name no longer match. Some classes, such as PhotoCell, have no header of
// their own among the includes.
void RegisterCollectionComponents() {
    RegisterComponent<LotteryItem>("LotteryItem");
    RegisterComponent<LotteryMainForm>("LotteryMainForm");
    RegisterComponent<LotteryDrawForm>("LotteryDrawForm");
    RegisterComponent<UpdateRes>("UpdateRes");
    RegisterComponent<FeatureUnlockForm>("FeatureUnlockForm");
    RegisterComponent<GiftPhotoForm>("GiftPhotoForm");
    RegisterComponent<GiftThemePhotoForm>("GiftThemePhotoForm");
    RegisterComponent<GiftPhotoShowForm>("GiftPhotoShowForm");
    RegisterComponent<PhotoShowForm>("PhotoShowForm");
    RegisterComponent<PhotoShopForm>("PhotoShopForm");
    RegisterComponent<PhotoMenuForm>("PhotoMenuForm");
    RegisterComponent<PhotoCell>("PhotoCell");
    RegisterComponent<ScreenshotForm>("ScreenshotForm");
}

}  // namespace sol::game
