/*
 * Builds one layer record per name in the layout's layer list, gives each its own AnimationPlayer,
 * and routes plays and weight changes to that player by layer name. The records are made by
 * whichever runs first, the animator's own Awake or a NamedClip handing in its state, so neither
 * has to wake before the other. Activation only resets the layers and raises a flag; the next
 * Update starts the default states and lowers it.
 */
#include "game/forms/Animator.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Object.h"

namespace sol::game {

void Animator::MakeLayers() {
    if (!mLayers.empty() || layers.empty()) return;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        Layer layer;
        layer.name = layers[i];
        // Weights pair with layers by position, and a short list is filled with 1: three layers
        // with weights "1;0" get 1, 0 and 1.
        layer.weight = i < weights.size() ? weights[i] : 1.0f;
        // Add, not Get: a shared player would let a state of one layer meet the states of another.
        layer.player = Handle<AnimationPlayer>(&Owner().Add<AnimationPlayer>());
        mLayers.push_back(std::move(layer));
    }
}

void Animator::Awake() { MakeLayers(); }

Animator::Layer* Animator::Find(std::string_view name) {
    // Where two layers share a name, the first one answers and the later one can't be reached by
    // name.
    auto it = std::find_if(mLayers.begin(), mLayers.end(), [&](const Layer& l) { return l.name == name; });
    return it == mLayers.end() ? nullptr : &*it;
}

const Animator::Layer* Animator::Find(std::string_view name) const { return const_cast<Animator*>(this)->Find(name); }

void Animator::AddState(std::string_view layer, std::string name, std::shared_ptr<const Clip> clip) {
    MakeLayers();
    Layer* found = Find(layer);
    if (!found || !found->player) return;
    // The name is still needed for the state list, so it is moved from only on the next line.
    found->player->AddClip(std::move(clip), name);
    found->states.push_back(std::move(name));
}

void Animator::Apply(Layer& layer, float weight) {
    layer.weight = weight;
    // A layer left out holds where it is and goes on from there when it is weighed in again.
    if (AnimationPlayer* player = layer.player.Get()) player->SetEnabled(weight != 0);
}

void Animator::SetLayerWeight(std::string_view layer, float weight) {
    if (Layer* found = Find(layer)) Apply(*found, weight);
}

float Animator::GetLayerWeight(std::string_view layer) const {
    const Layer* found = Find(layer);
    return found ? found->weight : 0.0f;
}

bool Animator::Play(std::string_view state, std::string_view layer) {
    Layer* found = Find(layer);
    AnimationPlayer* player = found ? found->player.Get() : nullptr;
    return player && player->Play(state);
}

std::string Animator::PlayingState(std::string_view layer) const {
    const Layer* found = Find(layer);
    const AnimationPlayer* player = found ? found->player.Get() : nullptr;
    // A layer of weight 0 has a disabled player, so it reports no state even if it was left out
    // halfway through one.
    if (!player || !player->Enabled()) return {};
    for (const auto& state : found->states)
        if (player->IsPlaying(state)) return state;
    return {};
}

void Animator::OnEnable() {
    for (std::size_t i = 0; i < mLayers.size(); ++i) {
        Apply(mLayers[i], i < weights.size() ? weights[i] : 1.0f);
        // Stopping drops what was playing before the object went inactive, so a layer without a
        // default rests.
        if (AnimationPlayer* player = mLayers[i].player.Get()) player->Stop();
    }
    mStartDefaults = true;
}

void Animator::Update() {
    if (!std::exchange(mStartDefaults, false)) return;
    // A default whose layer weighs 0 at this update is skipped, and raising the weight later
    // doesn't start it.
    for (std::size_t i = 0; i < mLayers.size() && i < defaults.size(); ++i)
        if (!defaults[i].empty() && mLayers[i].weight != 0) Play(defaults[i], mLayers[i].name);
}

void NamedClip::Awake() {
    if (!clip.clip) return;
    if (!layer.empty()) {
        if (auto* animator = Get<Animator>()) animator->AddState(layer, name, clip.clip);
        return;
    }
    AnimationPlayer* player = Get<AnimationPlayer>();
    if (!player) player = &Owner().Add<AnimationPlayer>();
    player->AddClip(clip.clip, name);
}

}  // namespace sol::game
