/*
 * Answers device facts from one SystemState record fetched through Singletons; nothing is
 * measured, so reads return the defaults until a setter changes them.
 */
#include "engine/SystemInfo.h"

#include "engine/Singletons.h"

namespace engine {
namespace {
struct SystemState {
    int memory = 4096;
    bool mipStreaming = true;
};
SystemState& s() { return Singletons::get<SystemState>(); }
}  // namespace

int SystemInfo::systemMemorySize() { return s().memory; }
void SystemInfo::setSystemMemorySize(int mb) { s().memory = mb; }
bool SystemInfo::supportsMipStreaming() { return s().mipStreaming; }
void SystemInfo::setSupportsMipStreaming(bool on) { s().mipStreaming = on; }

}  // namespace engine
