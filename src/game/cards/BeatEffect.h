#pragma once
/// A light that sweeps once across an image: a second after it is shown, the shader value
/// "_HeightRate" of the image's material runs from 0 to totalProgress over duration seconds.
/// The table holds one; it shows only when something plays it.
#include <array>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace sol {
class Image;
class Text;
}  // namespace sol

namespace sol::game {

class BeatEffect : public Component {
public:
    /// Seconds after OnPlay at which the sweep starts, and at which it is over.
    static constexpr float kSweepStart = 1.0f, kSweepEnd = 1.5f;

    /// Shows the effect and starts the sweep; level and grades do not change it.
    void OnPlay(int Level, int Grades);
    void OnClose();

    bool IsStart = false;
    float curDuration = 0;
    float duration = 0.5f;
    float totalProgress = -6;
    /// Kept with the effect's record; nothing reads them.
    std::array<std::string, 5> color{"#F76345", "#F76345", "#C259FE", "#45F1F7", "#6AFF98"};

    static constexpr auto Fields() {
        return std::tuple{Field{"Txtchengji", &BeatEffect::Txtchengji}, Field{"duration", &BeatEffect::duration},
                          Field{"totalProgress", &BeatEffect::totalProgress}};
    }

    /// The effect's parts; whoever builds the effect sets them.
    Handle<Object> Anim;
    Handle<Image> mater;
    Handle<Text> Txtchengji;
    Handle<Image> ImgLevel;

protected:
    void Update() override;

private:
    Routine Sweep();
};

}  // namespace sol::game
