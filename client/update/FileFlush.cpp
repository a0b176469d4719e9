#include "update/FileFlush.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "engine/Singletons.h"
#include "update/SystemReason.h"

namespace {
FileFlush::Calls systemCalls() { return {[](int fd) { return ::fdatasync(fd); }, [](int fd) { return ::syncfs(fd); }}; }

/// Whether files were written unflushed; it ends with the process's other state.
struct Pending {
    bool any = false;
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

std::string FileFlush::fileSystem(int fd, const std::string& path, const Calls& c) {
    errno = 0;
    return outcome(c.syncfs(fd), "the files written before " + path);
}

void FileFlush::written() { engine::Singletons::get<Pending>().any = true; }

std::string FileFlush::beforeRename(int fd, const std::string& path) {
    bool& pending = engine::Singletons::get<Pending>().any;
    if (!pending) return file(fd, path, calls());
    std::string failure = fileSystem(fd, path, calls());
    if (failure.empty()) pending = false;
    return failure;
}
