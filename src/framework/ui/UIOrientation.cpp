/*
 * Moves live controls to the poses of template nodes that have the same path. Awake fills the two
 * template maps first and then finds a live object for each of their paths, because the lookup
 * reads those maps. Apply and DoHand then walk one template map and pair its nodes with live
 * objects by key.
 */
#include "framework/ui/UIOrientation.h"

#include "engine/scene/Object.h"
#include "framework/ui/UIScreen.h"

namespace sol {

namespace {
Object* LiveAt(Object& root, const std::string& path) {
    // A chain of direct children matched by name, the first of a name winning.
    Object* at = &root;
    std::size_t start = 0;
    // "A/B" takes two rounds: start 0 finds the slash at 1 and looks for "A", then start 2 finds
    // no slash, looks for "B" and stops.
    while (at && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        Object* next = nullptr;
        for (Object* child : at->Children()) {
            if (child->Name() == name) {
                next = child;
                break;
            }
        }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}
}  // namespace

void UIOrientation::Awake() {
    for (Object* child : Owner().Children()) {
        // The empty check lets the first template of a name win and keeps a filled map from being
        // seeded again.
        if (child->Name() == PORTRAIT && mPortraitDic.empty()) SeedChild(*child, "", mPortraitDic);
        if (child->Name() == LANDSCAPE && mLandscapeDic.empty()) SeedChild(*child, "", mLandscapeDic);
    }
    OnContents();
}

// A template's own name adds nothing to the path, so PORTRAIT/Panel/Button is stored as
// "Panel/Button", the path of its live twin. Of two nodes with one path the first visited stays.
void UIOrientation::SeedChild(Object& node, const std::string& path, NodeMap& map) {
    std::string key;
    if (node.Name() != PORTRAIT && node.Name() != LANDSCAPE) {
        key = path.empty() ? node.Name() : path + "/" + node.Name();
        if (!map.contains(key)) map[key] = Handle<Object>(&node);
    }
    for (Object* child : node.Children())
        SeedChild(*child, key, map);
}

void UIOrientation::OnContents() {
    for (const NodeMap* map : {&mPortraitDic, &mLandscapeDic}) {
        for (const auto& [key, node] : *map) {
            if (mContentsDic.contains(key)) continue;
            if (Object* live = LiveAt(Owner(), key)) mContentsDic[key] = Handle<Object>(live);
        }
    }
}

void UIOrientation::OnEnable() {
    if (UIScreen::IsLandscape()) {
        DoLandscape();
    } else {
        DoPortrait();
    }
}

void UIOrientation::Start() { CheckOrientation(); }

void UIOrientation::CheckOrientation() {
    // Records the orientation only; no control moves and no callback runs.
    mOrientation = UIScreen::IsLandscape() ? Orientation::LANDSCAPE : Orientation::PORTRAIT;
}

void UIOrientation::CheckLeftRight() {
    if (mLeftRightHand == LeftRightHand::Left) {
        DoLeft();
    } else {
        DoRight();
    }
}

void UIOrientation::DoCallBreak() {
    if (mCallbreak) mCallbreak();
}

Routine UIOrientation::OnPortrait() {
    Handle<UIOrientation> self(this);
    co_await WaitFixedStep();
    if (self) self->DoPortrait();
}

Routine UIOrientation::OnLandscape() {
    // The component may be gone after the wait, so the routine goes on through a handle.
    Handle<UIOrientation> self(this);
    co_await WaitFixedStep();
    if (self) self->DoLandscape();
}

void UIOrientation::DoPortrait() { Apply(Orientation::PORTRAIT, mPortraitDic); }
void UIOrientation::DoLandscape() { Apply(Orientation::LANDSCAPE, mLandscapeDic); }

void UIOrientation::Apply(Orientation orientation, const NodeMap& map) {
    mOrientation = orientation;
    for (const auto& [key, node] : map) {
        auto live = mContentsDic.find(key);
        if (!node || live == mContentsDic.end() || !live->second) continue;
        Object& target = *live->second;
        target.SetWorldPosition(node->WorldPosition());
        target.SetLocalScale(node->LocalScale());
        float parentTurn = target.Parent() ? target.Parent()->WorldRotationZ() : 0;
        Vec3 turn = target.LocalRotation();
        // Turns the node's world angle into a local one: 90 under a live parent turned by 30 gives
        // 60. The x and y turns stay the live object's own.
        target.SetLocalRotation({turn.x, turn.y, node->WorldRotationZ() - parentTurn});
        if (node->Rect() && target.Rect()) target.Rect()->SetSizeDelta(node->Rect()->SizeDelta());
    }
    if (mCallbreak) mCallbreak();
}

void UIOrientation::DoLeft() { DoHand(LeftRightHand::Left, LEFT); }
void UIOrientation::DoRight() { DoHand(LeftRightHand::Right, RIGHT); }

void UIOrientation::DoHand(LeftRightHand hand, const std::string& prefix) {
    mLeftRightHand = hand;
    // Reads the orientation set last, so a hand is applied after the orientation, not before.
    const NodeMap& map = mOrientation == Orientation::LANDSCAPE ? mLandscapeDic : mPortraitDic;
    for (const auto& [key, node] : map) {
        if (key.rfind(prefix, 0) != 0 || key == prefix) continue;
        // The subtree's name and the slash after it.
        std::string rest = key.size() > prefix.size() + 1 ? key.substr(prefix.size() + 1) : "";
        // For the prefix "LEFT", "LEFT/Bet" has become "Bet", which must also be a template path
        // outside the hand subtree to have a live entry.
        auto live = mContentsDic.find(rest);
        if (!node || live == mContentsDic.end() || !live->second) continue;
        live->second->SetWorldPosition(node->WorldPosition());
    }
}

}  // namespace sol
