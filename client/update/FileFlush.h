#pragma once
// Flushes of written files to the disk, so that no saved list names a file whose bytes are
// still only in memory: a power cut after the list's rename must not leave a listed file
// empty.
//
// Two ways, chosen by what is cheaper where:
// - one file: its bytes are flushed (fdatasync) after its last write. The background
//   transfer does this on its worker before the rename, so the main thread never waits for a
//   large file;
// - a batch: a writer that leaves a file unflushed (the pre-download's small files, the
//   unpacked and loaded files) marks it written; the next durable write (a list, a version,
//   the unpack state) flushes the whole file system of the data folder once (syncfs) in place
//   of its own file, before its rename. Every such file lies under the data folder, on the
//   file system of the lists.
//
// A refused flush (EIO, ENOSPC) is a failed write; EINVAL, a file system that cannot flush,
// counts as flushed.
#include <functional>
#include <string>

class FileFlush {
public:
    /// The system calls, replaceable by tests: each answers 0, or -1 with errno set.
    struct Calls {
        std::function<int(int fd)> datasync;  // the bytes of the open file fd
        std::function<int(int fd)> syncfs;    // the whole file system holding fd
    };
    /// The calls in use; set on the main thread. A worker takes a copy when it is made.
    static Calls& calls();
    static void resetCalls();

    /// Flushes the open file `fd` (named `path` in the failure): nothing, or "cannot flush
    /// <path>: <reason>".
    static std::string file(int fd, const std::string& path, const Calls& c);
    /// Opens `path` and flushes it, as file().
    static std::string path(const std::string& path, const Calls& c);
    /// Flushes the file system holding the open file `fd`: nothing, or "cannot flush the files
    /// written before <path>: <reason>".
    static std::string fileSystem(int fd, const std::string& path, const Calls& c);

    /// A file was written unflushed where a list will name it (main thread).
    static void written();
    /// The flush of a durable write's open temporary file `fd` (named `path`) before its
    /// rename, with the calls in use (main thread): the file system when files were written
    /// unflushed since its last flush (they are then flushed), else the file alone. As file().
    static std::string beforeRename(int fd, const std::string& path);
};
