#pragma once
// Stands for the engine's download handler: what a web request does with the body it
// receives. The base keeps the body in memory; subclasses decode it when it has ended
// (texture, bundle) or take it piece by piece (script handlers, files). Every hook runs on
// the main thread, inside WebRequests::poll().
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class DownloadHandler {
public:
    virtual ~DownloadHandler() = default;

    /// The body received so far (empty for handlers that do not keep it).
    const std::vector<uint8_t>& data() const { return data_; }
    /// The body as UTF-8 text.
    std::string text() const { return std::string(data_.begin(), data_.end()); }
    /// The body has ended and been processed.
    bool isDone() const { return done_; }
    /// Releases what the handler holds.
    virtual void dispose() { data_.clear(); data_.shrink_to_fit(); }
    /// Why receiveData stopped the transfer (a file that cannot be written, with the
    /// system's reason); empty when the handler gives none.
    virtual std::string stopReason() const { return std::string(); }

protected:
    /// A piece of the body; false stops the transfer (error). Base: appends to data().
    virtual bool receiveData(const uint8_t* piece, size_t length);
    /// The announced body length in bytes, when the server sends one.
    virtual void receiveContentLength(uint64_t /*length*/) {}
    /// The body has ended (also after a failed transfer, before the error is reported).
    virtual void completeContent() {}
    /// Turns the received body into the handler's content after a successful transfer;
    /// false with `error` set makes the request fail with a data processing error.
    virtual bool process(std::string& /*error*/) { return true; }
    /// Whether the body of an error status (>= 400) is passed to receiveData.
    virtual bool wantsErrorBody() const { return true; }

    std::vector<uint8_t> data_;

private:
    bool done_ = false;
    friend class WebRequest;
};

}  // namespace engine
