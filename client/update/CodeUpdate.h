#pragma once
// The boot step: the first native component. Its start routine prepares the minimum the
// client core needs, reads the packaging configuration ("sdkConfig.txt" of the app package,
// else the built-in text "loading/sdkConfig", else the local-test defaults) and the two file
// lists the update controller compares first, then adds the start-up component GameEnter
// to its own object. The routine waits for one web request at a time; the frame loop
// resumes it once that request is done.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Behaviour.h"

namespace engine {
class WebRequest;
}

class CodeUpdate : public engine::Behaviour {
    ENGINE_COMPONENT(CodeUpdate)
public:
    static constexpr int32_t REPORT_CODEUPDATE_START = 1000;

    void start() override;
    void update() override;

    /// The step reached: 0 before the first, 1 to 3 while waiting for that read, -1 after the end.
    int32_t step() const { return step_; }

private:
    void wait(int32_t step, const std::string& url);
    void onConfig(const std::optional<std::string>& text);
    void finish();
    /// The response text of a request that finished without an error.
    std::optional<std::string> answer() const;

    int32_t step_ = 0;
    std::shared_ptr<engine::WebRequest> www_;
};
