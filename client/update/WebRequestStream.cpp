/*
 * Downloads a url straight into a file, piece by piece, and can continue a partly fetched one.
 * WebRequestStream owns the request and the handler; the handler owns the file and counts its
 * bytes. Start clears the previous download, lets the handler open the file, and asks the server
 * for the remainder if bytes were kept. Callers then poll isDone, downSize and CheckError.
 */
#include "update/WebRequestStream.h"

#include <cerrno>
#include <filesystem>

#include "core/LogManager.h"
#include "engine/WebRequest.h"
#include "update/SystemReason.h"

namespace fs = std::filesystem;

DownloadHandlerStream::DownloadHandlerStream(const std::string& savePath, int64_t fileSize, bool isFtp)
    : path_(savePath), _fileSize(fileSize) {
    std::error_code folderError, ec;
    fs::create_directories(fs::path(savePath).parent_path(), folderError);
    if (isFtp && fs::exists(savePath, ec)) {
        const auto length = static_cast<int64_t>(fs::file_size(savePath, ec));
        // Appends only to a file shorter than the expected size, or when that size is unknown.
        // With 400 of 1000 bytes present, writing goes on at 400; a file that already has 1000 is
        // deleted and fetched anew.
        if (!ec && (fileSize < 1 || length < fileSize)) {
            _stream.open(savePath, std::ios::binary | std::ios::app);
            if (_stream) {
                m_downSize = resumedFrom_ = length;
                return;
            }
        }
        fs::remove(savePath, ec);
        if (ec) LogManager::LogError("delete file error :" + savePath + " , " + ec.message(), false);
    }
    // Cleared so that a leftover error from earlier work is not reported as the reason for this
    // open.
    errno = 0;
    _stream.open(savePath, std::ios::binary | std::ios::trunc);
    if (!_stream) {
        // A folder that could not be made is the reason the file cannot be opened (a full
        // disk, say), not "No such file or directory".
        const std::string why = systemReason();
        failure_ = folderError ? "cannot create the folder of " + savePath + ": " + folderError.message()
                               : "cannot open " + savePath + why;
        LogManager::LogError("DownloadHandlerStream: " + failure_, false);
    }
}

DownloadHandlerStream::~DownloadHandlerStream() { CloseStream(); }

bool DownloadHandlerStream::receiveData(const uint8_t* piece, size_t length) {
    // Checked on the first piece only, when the response code can be read. After a 200 the kept
    // bytes would be followed by the whole body, so the file is emptied and the count returns to
    // 0.
    if (first_) {
        first_ = false;
        // The server ignored the range and sends the whole body: start again.
        if (resumedFrom_ > 0 && status && status() == 200) {
            _stream.close();
            _stream.open(path_, std::ios::binary | std::ios::trunc);
            m_downSize = 0;
        }
    }
    if (!_stream.is_open()) return false;
    errno = 0;
    _stream.write(reinterpret_cast<const char*>(piece), static_cast<std::streamsize>(length));
    if (!_stream) {
        // Taken before the message is built, since string work may change errno.
        const std::string why = systemReason();
        failure_ = "cannot write " + path_ + why;
        return false;
    }
    m_downSize += static_cast<int64_t>(length);
    return true;
}

void DownloadHandlerStream::CloseStream() {
    if (_stream.is_open()) _stream.close();
}

void DownloadHandlerStream::dispose() {
    CloseStream();
    engine::DownloadHandler::dispose();
}

void WebRequestStream::Start(const std::string& url, const std::string& savePath, int64_t fileSize, bool isFtp,
                             int timeout) {
    Clear();
    _fileSize = fileSize;
    _loadHandler = std::make_shared<DownloadHandlerStream>(savePath, fileSize, isFtp && fileSize > 0);
    _request = std::make_shared<engine::WebRequest>(url, "GET");
    if (timeout > 0) _request->setTimeout(timeout);
    if (_loadHandler->downSize() > 0)
        _request->setRequestHeader("Range", "bytes=" + std::to_string(_loadHandler->downSize()) + "-");
    // The request holds the handler, so a strong pointer back would form a cycle and neither would
    // be freed. Once the request is gone the status reads 0.
    std::weak_ptr<engine::WebRequest> weak = _request;
    _loadHandler->status = [weak] {
        auto r = weak.lock();
        return r ? r->responseCode() : 0L;
    };
    _request->setDownloadHandler(_loadHandler);
    _request->send();
}

bool WebRequestStream::isDone() const { return !_request || _request->isDone(); }

int64_t WebRequestStream::downSize() const { return _loadHandler ? _loadHandler->downSize() : _fileSize; }

std::optional<std::string> WebRequestStream::CheckError() const {
    if (!_request || _request->error().empty()) return std::nullopt;
    return _request->error();
}

void WebRequestStream::Clear() {
    if (_loadHandler) {
        // The file is closed before the request is aborted; receiveData refuses any piece that
        // still arrives, because the stream is no longer open.
        _loadHandler->dispose();
        _loadHandler.reset();
    }
    if (_request) {
        _request->abort();
        _request->dispose();
        _request.reset();
    }
    _fileSize = 0;
}
