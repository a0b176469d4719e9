#include "actors/AnimationListener.h"

void AnimationListener::clean() {
    sign.clear();
    onExitCallBackStr = nullptr;
}

bool AnimationListener::callMethod(const std::string& method) {
    if (method != "onExit") return false;
    // Copies: the callback may clean this listener.
    auto cb = onExitCallBackStr;
    std::string s = sign;
    cb(s);
    return true;
}
