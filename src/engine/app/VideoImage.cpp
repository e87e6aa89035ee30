/*
 * Drives a video player from the component's callbacks: Start gives it the file and sets it
 * playing, Update advances it and hands new frames to the raw image, and disabling pauses it.
 */
#include "engine/app/VideoImage.h"

#include "base/Log.h"
#include "engine/app/ContentPath.h"
#include "engine/scene/Scene.h"

namespace sol {

void VideoImage::Start() {
    mPlayer->SetUrl(ContentPath(ContentFolders::Of(GetScene()).content, mVideo));
    mPlayer->SetLooping(mLoop);
    mPlayer->OnError([this](VideoPlayer&, const std::string& message) {
        Log::Error("video '" + mVideo + "' of '" + Name() + "': " + message);
    });
    mPlayer->Play();
    mStarted = true;
}

void VideoImage::Update() {
    mPlayer->Update(Time().delta);
    if (mPlayer->Frame() == mShown) return;
    mShown = mPlayer->Frame();
    // The texture stays the same object while its pixels change; the graphic must still redraw.
    if (GetTexture() != mPlayer->FrameTexture()) {
        SetTexture(mPlayer->FrameTexture());
    } else {
        SetDirty();
    }
}

void VideoImage::OnEnable() {
    RawImage::OnEnable();
    // The first enable may come before Start has set the address; Start then does the playing
    // itself.
    if (mStarted) mPlayer->Play();
}

void VideoImage::OnDisable() {
    RawImage::OnDisable();
    mPlayer->Pause();
}

}  // namespace sol
