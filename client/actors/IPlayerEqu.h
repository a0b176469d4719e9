#pragma once
// The worn-item record interface: which model file and model an item loads, from which
// folder, on which bones, with which extra effects, and its put-on type.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class IPlayerEqu {
public:
    virtual ~IPlayerEqu() = default;
    /// Folder of the model file; null lets the loading class choose its default.
    virtual std::optional<std::string> getFloder() = 0;
    /// Model file name without ".ab".
    virtual std::optional<std::string> getModelFile() = 0;
    /// Model name inside the file.
    virtual std::optional<std::string> getModelId() = 0;
    /// Bone outside fights (empty or "base": the actor root).
    virtual std::optional<std::string> getNormalHangPoint(int32_t career) = 0;
    /// Bone in fights.
    virtual std::optional<std::string> getFightHangPoint(int32_t career) = 0;
    virtual bool noAngry() { return false; }
    /// Attachment ids of extra effect models; null for none.
    virtual std::optional<std::vector<std::string>> exEffectList() = 0;
    int32_t putOnType() const { return _putOnType; }
    void setPutOnType(int32_t v) { _putOnType = v; }

protected:
    int32_t _putOnType = 0;
};
