#pragma once
// What a power cut would leave on the disk: the bytes of each file (by inode) as they were
// when they were last flushed. Installed as the update's flush calls, each call runs the real
// one and records what it made durable; each list file flushed before its rename ("…
// update.data.writing") is checked at that moment: every file it names with the bytes the
// file holds must be on the disk with those bytes. The files in the data folder when
// the model is made count as durable (what an earlier run left).
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "update/ContentMd5.h"
#include "update/FileFlush.h"
#include "update/FileList.h"

namespace testsupport {

class DiskModel {
public:
    /// One flush call: the thread, whether it only started the write-back, the file's path.
    struct Call {
        std::thread::id thread;
        bool startOnly = false;
        std::string path;
    };

    explicit DiskModel(std::filesystem::path dataRoot) : root_(std::move(dataRoot)) {
        recordAll();
        auto& c = FileFlush::calls();
        c.datasync = [this](int fd) {
            const int rc = ::fdatasync(fd);
            if (rc == 0) flushed(fd, false);
            return rc;
        };
        // A started write-back makes nothing durable.
        c.writeback = [this, start = c.writeback](int fd) {
            const int rc = start(fd);
            if (rc == 0) flushed(fd, true);
            return rc;
        };
    }
    ~DiskModel() { FileFlush::resetCalls(); }
    DiskModel(const DiskModel&) = delete;
    DiskModel& operator=(const DiskModel&) = delete;

    /// "<list> names <file> before its bytes are on the disk", one per fault seen.
    std::vector<std::string> faults() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return faults_;
    }
    /// The list paths ("/pre.ab") seen named, on the disk, by a saved list.
    std::set<std::string> checked() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return checked_;
    }
    std::vector<Call> calls() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }

private:
    static std::string bytesOf(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static ino_t inodeOf(const std::filesystem::path& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
    }
    void recordAll() {
        std::error_code ec;
        if (!std::filesystem::exists(root_, ec)) return;
        for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec)) durable_[inodeOf(it->path())] = ContentMd5::ofFile(it->path().string());
    }
    void flushed(int fd, bool startOnly) {
        std::error_code ec;
        const auto path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
        struct stat st {};
        ::fstat(fd, &st);
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back({std::this_thread::get_id(), startOnly, path.string()});
        if (startOnly) return;
        durable_[st.st_ino] = ContentMd5::ofFile(path.string());
        const std::string suffix = "update.data.writing";
        const std::string name = path.string();
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            checkList(path);
    }
    /// Every file the list names with the bytes it holds now is durable with those bytes. (A
    /// name whose file holds other bytes is an older entry a later pass fetches again.)
    void checkList(const std::filesystem::path& listTemp) {
        FileList list;
        list.FileListType = FileList::LOCAL;
        list.setFileListStr(bytesOf(listTemp));
        for (const auto& [name, vo] : list.list()) {
            const auto file = listTemp.parent_path() / name.substr(name.find_first_not_of('/'));
            if (!std::filesystem::is_regular_file(file) || !vo->md5()) continue;
            if (!ContentMd5::same(ContentMd5::ofFile(file.string()), *vo->md5())) continue;
            checked_.insert(name);
            auto it = durable_.find(inodeOf(file));
            if (it == durable_.end() || !ContentMd5::same(it->second, *vo->md5()))
                faults_.push_back(listTemp.string() + " names " + file.string() + " before its bytes are on the disk");
        }
    }

    std::filesystem::path root_;
    mutable std::mutex mutex_;
    std::map<ino_t, std::string> durable_;
    std::vector<std::string> faults_;
    std::set<std::string> checked_;
    std::vector<Call> calls_;
};

}  // namespace testsupport
