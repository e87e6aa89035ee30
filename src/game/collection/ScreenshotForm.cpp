/*
 * Opens on a map of settings, loads the picture and runs a fixed timeline beside the loading. The
 * picture's arrival calls Shown, which does the optional gallery write, while timers drive the
 * scaling and the closing. Callbacks hold handles instead of pointers, because the form or its
 * objects may be gone when they run.
 */
#include "game/collection/ScreenshotForm.h"

#include "engine/anim/Tweens.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/collection/DownloadManager.h"
#include "game/collection/PictureLoad.h"

namespace sol::game {

void ScreenshotForm::OnOpen(const Value& userData) {
    UGuiForm::OnOpen(userData);
    mPath.clear(), mName.clear();
    // The form can be opened again, so results of the previous showing are cleared before the new
    // settings are read.
    mSave = mWritten = false;
    if (userData.IsMap()) {
        if (const Value* v = userData.Find("ShootPath"); v && v->IsText()) mPath = v->AsText();
        if (const Value* v = userData.Find("ShootName"); v && v->IsText()) mName = v->AsText();
        if (const Value* v = userData.Find("SaveImage"); v && v->IsBool()) mSave = v->AsBool();
    }
    Object* bg = Owner().Find("bg");
    Image* image = bg ? bg->Get<Image>() : nullptr;
    // The frame comes with the picture: alone it would be an empty box.
    Object* frame = bg ? bg->Find("Frame") : nullptr;
    if (frame) frame->SetActive(false);
    if (image)
        LoadPicture(*image, mPath, [self = Handle<ScreenshotForm>(this), shown = Handle<Object>(frame)] {
            if (Object* f = shown.Get()) f->SetActive(true);
            if (ScreenshotForm* form = self.Get()) form->Shown();
        });
    // Timeline in seconds: shrink to 0.75 from 0 to 0.3, hold, grow back from 0.5 to 0.8, close at
    // 1.8.
    if (bg) {
        bg->SetLocalScale({1, 1, 1});
        Tweens::Scale(*bg, kShrunk, kScaleTime);
        Handle<Object> target(bg);
        GetScene().GetTimers().Once(kGrowAt, [target] {
            if (Object* o = target.Get()) Tweens::Scale(*o, 1.0f, kScaleTime);
        });
    }
    GetScene().GetTimers().Once(kCloseAt, [self = Handle<ScreenshotForm>(this)] {
        if (ScreenshotForm* form = self.Get(); form && form->IsOpen()) form->Close(true);
    });
}

void ScreenshotForm::Shown() {
    if (!mSave) return;
    Object* bg = Owner().Find("bg");
    Image* image = bg ? bg->Get<Image>() : nullptr;
    auto sprite = image ? image->GetSprite() : nullptr;
    // Without a texture there is nothing to read back, and mWritten stays false.
    if (!sprite || !sprite->texture) return;
    // The picture as it is shown, read back from the texture into a PNG.
    auto target = RenderTarget::Make(sprite->texture->Size());
    Blit(*sprite->texture, *target);
    mWritten = DownloadManager::WritePicture(target->Read(), mName);
}

void ScreenshotForm::OnClose(bool isShutdown, const Value& userData) {
    // Stops a scaling still under way; the next OnOpen sets the scale back to 1.
    if (Object* bg = Owner().Find("bg")) Tweens::Kill(*bg);
    UGuiForm::OnClose(isShutdown, userData);
}

}  // namespace sol::game
