#pragma once
// Flushes of written files to the disk, so that no saved list names a file whose bytes are
// still only in memory: a power cut after the list's rename must not leave a listed file
// empty.
//
// Each file is flushed by itself (fdatasync), never the whole file system, so a save never
// waits for bytes that are not the game's own:
// - the background transfer flushes its file on its worker before the rename, so the main
//   thread never waits for a large file;
// - a main-thread writer that leaves a file unflushed (the pre-download's small files, the
//   unpacked and loaded files) marks it written, which starts its write-back without waiting;
//   the next durable write (a list, a version, the unpack state) flushes each marked file,
//   then its own temporary file, before its rename. By then the write-back has mostly run, so
//   the flushes mostly find the bytes on the disk.
//
// A refused flush (EIO, ENOSPC) is a failed write; EINVAL, a file system that cannot flush,
// counts as flushed.
#include <functional>
#include <string>

class FileFlush {
public:
    /// The system calls, replaceable by tests: each answers 0, or -1 with errno set.
    struct Calls {
        std::function<int(int fd)> datasync;   // waits for the bytes of the open file fd
        std::function<int(int fd)> writeback;  // starts writing them back, without waiting
    };
    /// The calls in use; set on the main thread. A worker takes a copy when it is made.
    static Calls& calls();
    static void resetCalls();

    /// Flushes the open file `fd` (named `path` in the failure): nothing, or "cannot flush
    /// <path>: <reason>".
    static std::string file(int fd, const std::string& path, const Calls& c);
    /// Opens `path` and flushes it, as file().
    static std::string path(const std::string& path, const Calls& c);

    /// The file `path` was written unflushed where a list will name it (main thread): its
    /// write-back starts, and the next durable write flushes it.
    static void written(const std::string& path);
    /// The flush of a durable write's open temporary file `fd` (named `path`) before its
    /// rename, with the calls in use (main thread): first each file written unflushed since
    /// the last such flush (a file removed since needs none), then the file itself. As
    /// file(); a refused file and those after it stay to be flushed by the next one.
    static std::string beforeRename(int fd, const std::string& path);
};
