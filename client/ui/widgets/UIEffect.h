#pragma once
// The interface effect widget; the widget work builds it. Here it owns its content object
// and records its model address and state.
#include <memory>
#include <string>

#include "engine/SceneObject.h"

class UIEffect {
public:
    UIEffect(engine::SceneObject* parent, std::string url, std::string modelName);
    ~UIEffect();

    engine::SceneObject* content() const { return content_.get(); }
    const std::string& url() const { return url_; }
    const std::string& modelName() const { return modelName_; }
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    void dispose();
    bool isDisposed() const { return !content_; }

private:
    std::shared_ptr<engine::SceneObject> content_;
    std::string url_, modelName_;
    bool enabled_ = true;
};
