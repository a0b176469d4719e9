#include "update/FileFlush.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "engine/Singletons.h"
#include "update/SystemReason.h"

namespace {
FileFlush::Calls systemCalls() {
    return {[](int fd) { return ::fdatasync(fd); },
            [](int fd) { return ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE); }};
}

/// The files written unflushed since the last durable write; it ends with the process's other
/// state. A file written again is flushed once.
struct Pending {
    std::set<std::string> paths;
};

std::string outcome(int rc, const std::string& what) {
    // A file system that cannot flush (EINVAL) still holds what was written.
    if (rc == 0 || errno == EINVAL) return std::string();
    return "cannot flush " + what + systemReason();
}
}  // namespace

FileFlush::Calls& FileFlush::calls() {
    static Calls c = systemCalls();
    return c;
}
void FileFlush::resetCalls() { calls() = systemCalls(); }

std::string FileFlush::file(int fd, const std::string& path, const Calls& c) {
    errno = 0;
    return outcome(c.datasync(fd), path);
}

std::string FileFlush::path(const std::string& path, const Calls& c) {
    errno = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "cannot flush " + path + systemReason();
    std::string failure = file(fd, path, c);
    ::close(fd);
    return failure;
}

void FileFlush::written(const std::string& path) {
    engine::Singletons::get<Pending>().paths.insert(path);
    // Only a start: a failure here is seen, and answered, by the flush at the next save.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    calls().writeback(fd);
    ::close(fd);
}

std::string FileFlush::beforeRename(int fd, const std::string& path) {
    auto& pending = engine::Singletons::get<Pending>().paths;
    while (!pending.empty()) {
        const std::string& name = *pending.begin();
        errno = 0;
        const int in = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0 && errno != ENOENT) return "cannot flush " + name + systemReason();
        if (in >= 0) {
            std::string failure = file(in, name, calls());
            ::close(in);
            if (!failure.empty()) return failure;
        }
        pending.erase(pending.begin());
    }
    return file(fd, path, calls());
}
