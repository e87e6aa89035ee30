#pragma once
/// Switches a screen between its portrait and landscape poses and between hands. The layout
/// holds the live controls once and, beside them, the templates "PORTRAIT" and "LANDSCAPE"
/// whose nodes mirror the live ones by path and carry their pose in that orientation; inside
/// a template, "LEFT" and "RIGHT" subtrees carry the positions for each hand.
#include <functional>
#include <string>

#include "base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "framework/ui/Orientation.h"

namespace sol {

class UIOrientation : public Component {
public:
    static inline const std::string PORTRAIT = "PORTRAIT";
    static inline const std::string LANDSCAPE = "LANDSCAPE";
    static inline const std::string LEFT = "LEFT";
    static inline const std::string RIGHT = "RIGHT";

    /// Routines that wait one fixed step, then apply the orientation; start them on the caller.
    Routine OnPortrait();
    Routine OnLandscape();
    void DoLeft();
    void DoRight();
    void SetCallBreak(std::function<void()> action) { mCallbreak = std::move(action); }
    Orientation GetOrientation() const { return mOrientation; }
    LeftRightHand GetLeftRightHand() const { return mLeftRightHand; }
    void CheckOrientation();
    void CheckLeftRight();
    void DoCallBreak();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    using NodeMap = OrderedMap<std::string, Handle<Object>>;
    void DoPortrait();
    void DoLandscape();
    void Apply(Orientation orientation, const NodeMap& map);
    void DoHand(LeftRightHand hand, const std::string& prefix);
    void SeedChild(Object& node, const std::string& path, NodeMap& map);
    void OnContents();

    NodeMap mPortraitDic;
    NodeMap mLandscapeDic;
    NodeMap mContentsDic;
    Orientation mOrientation = Orientation::PORTRAIT;
    LeftRightHand mLeftRightHand = LeftRightHand::Right;
    std::function<void()> mCallbreak;
};

}  // namespace sol
