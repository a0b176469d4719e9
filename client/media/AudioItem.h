#pragma once
// One audio source with fades. Playback itself arrives with the media work; the item
// keeps its object, name, loop, volume, file and fade state.
#include <memory>
#include <string>

#include "engine/SceneObject.h"

class AudioItem {
public:
    /// Creates its own child object below the parent.
    explicit AudioItem(engine::SceneObject* parent);
    ~AudioItem();

    const std::string& name() const { return name_; }
    void setName(const std::string& n);
    void setLoop(bool on) { loop_ = on; }
    bool loop() const { return loop_; }
    /// Volume, clamped to 0..1.
    void setVolume(float v);
    float volume() const { return volume_; }
    void setFilePath(const std::string& fileName);
    const std::string& filePath() const { return filePath_; }
    /// Fades up to `vol` when above the current volume.
    void fadeIn(float vol);
    float fadeTarget() const { return fadeTarget_; }
    void play() { playing_ = true; }
    bool playing() const { return playing_; }
    /// Stops, releases and destroys its objects once.
    void dispose();
    bool disposed() const { return disposed_; }
    engine::SceneObject* sceneObject() const { return obj_.get(); }

private:
    std::shared_ptr<engine::SceneObject> obj_;
    std::string name_;
    std::string filePath_;
    bool loop_ = false;
    float volume_ = 1;
    float fadeTarget_ = -1;
    bool playing_ = false;
    bool disposed_ = false;
};
