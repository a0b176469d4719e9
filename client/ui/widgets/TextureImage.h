#pragma once
// The texture image widget; the widget work builds its loading and drawing. Here it owns
// its content object and records what is asked of it; `completeLoad` stands for the
// picture arriving.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Delegate.h"
#include "engine/SceneObject.h"

class TextureImage : public engine::LifetimeOwner {
public:
    explicit TextureImage(engine::SceneObject* parent);
    ~TextureImage();

    engine::SceneObject* content() const { return content_.get(); }
    /// Loads a picture (recorded: url, priority).
    void setUrl(const std::string& url, int32_t priority = 0, bool bSync = false);
    const std::string& url() const { return url_; }
    int32_t priority() const { return priority_; }
    /// Native callbacks run when a picture has loaded.
    void addLoadCompleteHostsideFun(const engine::Delegate<void()>& f);
    /// The picture arrived: runs the load-complete callbacks.
    void completeLoad();
    /// Drops the loaded picture.
    void releaseTexture();
    void setVisible(bool on);
    bool visible() const;
    void setName(const std::string& n);
    void dispose();
    bool isDisposed() const { return disposed_; }

    engine::Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    bool bClickScale = true;
    bool bClickSound = true;
    bool loaded = false;
    int releases = 0;

private:
    std::shared_ptr<engine::SceneObject> content_;
    std::string url_;
    int32_t priority_ = 0;
    std::vector<engine::Delegate<void()>> loadCallbacks_;
    bool disposed_ = false;
};
