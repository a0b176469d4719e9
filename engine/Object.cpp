/*
 * Gives each new object the next instance id, counting from 1.
 */
#include "Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int64_t> nextId{1};
}

Object::Object() : id_(nextId++) {}

}  // namespace engine
