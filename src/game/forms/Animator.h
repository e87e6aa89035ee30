#pragma once
/// Clips in layers on one object, each layer playing one state at a time: a screen's entry in
/// one layer, its reaction to a choice in another. The states are NamedClip components on the
/// same object that name their layer:
///
///     <Animator layers="EnterAni;ChangeAni" weights="1;0" defaults="Enter;"/>
///     <NamedClip layer="ChangeAni" name="Flash" clip="Rows:GroupAlpha=0,0.3;0.25,1"/>
///
/// A layer's weight says whether it is applied: 0 leaves it out, any other weight applies it
/// whole (layers are not blended; where two drive one property the later layer wins). Each
/// time the object becomes active the layers take their layout weights again and play their
/// default states from the start.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/scene/Component.h"
#include "game/forms/ClipAnimation.h"

namespace sol::game {

class Animator : public Component {
public:
    void SetLayerWeight(std::string_view layer, float weight);
    /// The weight of a layer; 0 for a layer the animator does not have.
    float GetLayerWeight(std::string_view layer) const;
    /// Plays a state of a layer from its start; false when there is no such layer or state.
    bool Play(std::string_view state, std::string_view layer);
    /// The state a layer plays now; empty when it rests.
    std::string PlayingState(std::string_view layer) const;
    /// Adds a state to a layer (the NamedClip components do so as they wake).
    void AddState(std::string_view layer, std::string name, std::shared_ptr<const Clip> clip);

    static constexpr auto Fields() {
        return std::tuple{Field{"layers", &Animator::layers}, Field{"weights", &Animator::weights},
                          Field{"defaults", &Animator::defaults}};
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    struct Layer {
        std::string name;
        float weight = 1;
        Handle<AnimationPlayer> player;  // one of its own on this object
        std::vector<std::string> states;
    };
    Layer* Find(std::string_view name);
    const Layer* Find(std::string_view name) const;
    void MakeLayers();
    void Apply(Layer& layer, float weight);

    std::vector<std::string> layers;
    std::vector<float> weights;  // a layer without one weighs 1
    std::vector<std::string> defaults;
    std::vector<Layer> mLayers;
    bool mStartDefaults = false;  // the defaults start at the next update, once every state is in
};

/// One clip under a name, written in the layout's clip form (see ClipAnimation.h): a state of
/// the layer it names of the object's Animator, or without a layer a clip of the object's
/// AnimationPlayer (made when there is none), which the screen plays by name.
class NamedClip : public Component {
public:
    static constexpr auto Fields() {
        return std::tuple{Field{"layer", &NamedClip::layer}, Field{"name", &NamedClip::name},
                          Field{"clip", &NamedClip::clip}};
    }

protected:
    void Awake() override;

private:
    std::string layer, name;
    ClipText clip;
};

}  // namespace sol::game
