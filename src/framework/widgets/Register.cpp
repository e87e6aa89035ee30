/*
 * Ties widget component classes to fixed strings, one RegisterComponent call per class, so that a
 * layout can name a component without knowing its C++ type. The function runs straight through,
 * with no branch and no state of its own. The headers above are needed because each template
 * argument must be a declared type, and several of the classes come from a header that bears
 * another name.
 */
#include "framework/widgets/Register.h"

#include "engine/scene/ComponentType.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "framework/widgets/AsyncImageDownload.h"
#include "framework/widgets/CustomEventHandler.h"
#include "framework/widgets/DynamicSetResolution.h"
#include "framework/widgets/Flip.h"
#include "framework/widgets/GaussianBlur.h"
#include "framework/widgets/GraphicRect.h"
#include "framework/widgets/InputFieldReactive.h"
#include "framework/widgets/PageView.h"
#include "framework/widgets/QXCardView.h"
#include "framework/widgets/QXPageView.h"
#include "framework/widgets/ScreenShot.h"
#include "framework/widgets/ScrollList.h"
#include "framework/widgets/SetFlowTexMaterial.h"
#include "framework/widgets/ShaderHelper.h"
#include "framework/widgets/ShakeCamera.h"
#include "framework/widgets/SimpleLayoutList.h"
#include "framework/widgets/SmallAnimations.h"
#include "framework/widgets/SpriteRenderer.h"
#include "framework/widgets/TextOutline.h"
#include "framework/widgets/UIAlphaButton.h"
#include "framework/widgets/UICell.h"
#include "framework/widgets/UIPolygonButton.h"
#include "framework/widgets/VideoPlayerControl.h"

namespace sol {

// The string is given separately from the template argument, so a class can be renamed in C++
// while its string has to stay as the layouts spell it.
void RegisterFrameworkWidgetComponents() {
    RegisterComponent<ScrollList>("ScrollList");
    RegisterComponent<UICell>("UICell");
    RegisterComponent<GraphicRect>("GraphicRect");
    RegisterComponent<CircleHollowGraphicRect>("CircleHollowGraphicRect");
    RegisterComponent<RectHollowGraphicRect>("RectHollowGraphicRect");
    RegisterComponent<GraphicRaycastGuide>("GraphicRaycastGuide");
    RegisterComponent<PolygonCollider2D>("PolygonCollider2D");
    RegisterComponent<UIPolygonButton>("UIPolygonButton");
    RegisterComponent<Flip>("Flip");
    RegisterComponent<TextOutline>("TextOutline");
    RegisterComponent<SetFlowTexMaterial>("SetFlowTexMaterial");
    RegisterComponent<ShakeCamera>("ShakeCamera");
    RegisterComponent<ChangeTextSize>("ChangeTextSize");
    RegisterComponent<RotationAnimation>("RotationAnimation");
    RegisterComponent<SelectAnimation>("SelectAnimation");
    // The string leaves out the Solitaire namespace; the qualification serves the C++ lookup
    // alone, here and on the next line.
    RegisterComponent<Solitaire::CurveAnimation>("CurveAnimation");
    RegisterComponent<Solitaire::VideoPlayerControl>("VideoPlayerControl");
    RegisterComponent<AsyncImageDownload>("AsyncImageDownload");
    RegisterComponent<GaussianBlur>("GaussianBlur");
    RegisterComponent<ScreenShot>("ScreenShot");
    RegisterComponent<PageView>("PageView");
    RegisterComponent<CustomEventHandler>("CustomEventHandler");
    RegisterComponent<ComponentAutoBindTool>("ComponentAutoBindTool");
    RegisterComponent<DynamicSetResolution>("DynamicSetResolution");
    RegisterComponent<ScreenBlurEffect>("ScreenBlurEffect");
    RegisterComponent<UIAlphaButton>("UIAlphaButton");
    RegisterComponent<ShaderHelper>("ShaderHelper");
    RegisterComponent<InputFieldReactive>("InputFieldReactive");
    // QXPageViewPointer is not in this list, since QXPageView::Start adds it in code when the view
    // takes the pointer.
    RegisterComponent<QXPageView>("QXPageView");
    RegisterComponent<QXCardView>("QXCardView");
    RegisterComponent<UIVertical>("UIVertical");
    RegisterComponent<UIHorizontal>("UIHorizontal");
    RegisterComponent<SpriteRenderer>("SpriteRenderer");
}

}  // namespace sol
