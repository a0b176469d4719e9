/*
 * Hands the binding registry one named step for each script-facing widget class. The functions are
 * passed, not called, here, and the order of the calls is what places a base before the classes
 * built on it. A new class belongs after its base.
 */
#include "ui/widgets/WidgetBindings.h"

#include "luabind/BindingRegistry.h"
#include "media/MediaBindings.h"
#include "ui/guide/GuideBindings.h"

void WidgetBindings::queue(luabind::BindingRegistry& reg) {
    reg.enqueue({"PointerEventData", {}, bindPointerEventData});
    reg.enqueue({"Graphic", {}, bindGraphic});
    reg.enqueue({"UIEventListener", {}, bindUIEventListener});
    reg.enqueue({"DisplayObject", {}, bindDisplayObject});
    reg.enqueue({"UIComponent", {}, bindUIComponent});
    // SimpleComponent derives from UIComponent, so its step has to stay behind that one.
    reg.enqueue({"SimpleComponent", {}, bindSimpleComponent});
    reg.enqueue({"TextField", {}, bindTextField});
    reg.enqueue({"AtlasImage", {}, bindAtlasImage});
    reg.enqueue({"Button", {}, bindButton});
    reg.enqueue({"CheckBox", {}, bindCheckBox});
    reg.enqueue({"ProgressBar", {}, bindProgressBar});
    reg.enqueue({"EmjioImage", {}, bindEmjioImage});
    reg.enqueue({"MaskContainer", {}, bindMaskContainer});
    reg.enqueue({"TextureImage", {}, bindTextureImage});
    // This step and MaskObj come from binding classes outside WidgetBindings but share the same
    // order.
    reg.enqueue({"ModelEffImage", {}, ModelEffImageBinding::bind});
    reg.enqueue({"ImageManager", {}, bindImageManager});
    reg.enqueue({"ScrollContainer", {}, bindScrollContainer});
    reg.enqueue({"TextInput", {}, bindTextInput});
    reg.enqueue({"MaskObj", {}, MaskObjBinding::bind});
    reg.enqueue({"UICreate", {}, bindUICreate});
}
