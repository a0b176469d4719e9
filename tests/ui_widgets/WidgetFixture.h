#pragma once
// Widgets on the interface rows: the fixture font registered as "yahei_font", the shared
// gray and outline materials available, and a probe widget with an image graphic.
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Image.h"
#include "engine/Shader.h"
#include "resources/ShaderLoadParam.h"
#include "resources/ShaderMananger.h"
#include "support/UiFixture.h"
#include "ui/widgets/MyUISettings.h"
#include "ui/widgets/SimpleComponent.h"

/// A simple component whose graphic is an image on its content object.
class ProbeWidget : public SimpleComponent {
public:
    static constexpr const char* kPoolType = "ProbeWidget";
    explicit ProbeWidget(engine::SceneObject* parent) : SimpleComponent(parent) { buildShowItem(); }
    void buildShowItem() override {
        UIComponent::buildShowItem();
        _component = content->addComponent<engine::Image>();
    }
    std::string getPoolType() override { return kPoolType; }
};

class WidgetFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::Shader::addBuiltIn("UI/UIGray");
        engine::Shader::addBuiltIn("UI/OutlineEx2");
        ShaderMananger::getInstance()->slp = std::make_shared<ShaderLoadParam>();
        MyUISettings::instance()->setFontStyle("yahei_font", font());
    }
    /// A probe widget of 100 x 100 under the canvas, at (x, y).
    std::shared_ptr<ProbeWidget> probe(float x = 0, float y = 0) {
        auto w = UIComponent::make<ProbeWidget>(uiContainer.get());
        w->SetDimensions(100, 100);
        w->setLocation(x, y);
        return w;
    }
    engine::Vector2 centreOf(DisplayObject& w) { return screenPointOf(*w.mainContent()); }
};
