#include "ui/windows/OperateAlert.h"

#include "engine/Singletons.h"

namespace {
struct ToastState {
    std::vector<std::string> shown;
};
}  // namespace

std::vector<std::string>& OperateAlert::shown() { return engine::Singletons::get<ToastState>().shown; }

void OperateAlert::show(const std::string& msg) { shown().push_back(msg); }
