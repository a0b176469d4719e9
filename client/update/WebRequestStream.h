#pragma once
// One url downloaded into one file through the engine's web request: DownloadHandlerStream
// writes each received piece straight into the file. A leftover shorter than the expected
// size is continued with a byte-range request; one as long or longer is deleted first. A
// range request answered with 200 starts the file again from byte 0; error bodies are not
// written.
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/DownloadHandler.h"

namespace engine {
class WebRequest;
}

class DownloadHandlerStream : public engine::DownloadHandler {
public:
    /// Opens `savePath` (continued when `isFtp` and shorter than `fileSize`, else replaced).
    DownloadHandlerStream(const std::string& savePath, int64_t fileSize, bool isFtp);
    ~DownloadHandlerStream() override;
    int64_t downSize() const { return m_downSize; }
    void CloseStream();
    void dispose() override;
    /// Why the file could not be opened or written, with the system's reason.
    std::string stopReason() const override { return failure_; }
    /// Reads the response status once the body starts (set by the stream).
    std::function<long()> status;

protected:
    bool receiveData(const uint8_t* piece, size_t length) override;
    void completeContent() override { CloseStream(); }
    bool wantsErrorBody() const override { return false; }

private:
    std::string path_;
    std::ofstream _stream;
    int64_t m_downSize = 0;
    int64_t resumedFrom_ = 0;
    int64_t _fileSize = 0;
    bool first_ = true;
    std::string failure_;
};

class WebRequestStream {
public:
    ~WebRequestStream() { Clear(); }
    /// Starts the download of `url` into `savePath`; `timeout` seconds when above 0.
    void Start(const std::string& url, const std::string& savePath, int64_t fileSize, bool isFtp, int timeout);
    bool isDone() const;
    /// Bytes in the file, or the expected size without a handler.
    int64_t downSize() const;
    /// The request's error text; none without a request or error.
    std::optional<std::string> CheckError() const;
    void Clear();
    void Dispose() { Clear(); }
    /// The running request (tests read its headers).
    const std::shared_ptr<engine::WebRequest>& request() const { return _request; }

private:
    std::shared_ptr<engine::WebRequest> _request;
    std::shared_ptr<DownloadHandlerStream> _loadHandler;
    int64_t _fileSize = 0;
};
