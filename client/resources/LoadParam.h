#pragma once
// The base of every typed load result: the url key it is cached under, its file-type code,
// reference counts per holder name, keep time and last use time, and the disposal test.
// The load request and the load manager drive every typed result through the virtual
// operations below; a result owns what it decoded and holders only borrow it.
//
// A result whose decode found the content damaged sets a decode error; the load request
// then fails the load (logged) instead of caching a result without content.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <functional>

namespace engine {
class WebRequest;
class BundleCreateRequest;
class AssetLoadRequest;
class AssetBundle;
class Object;
}  // namespace engine

class LoadParam {
public:
    LoadParam();
    virtual ~LoadParam();
    LoadParam(const LoadParam&) = delete;
    LoadParam& operator=(const LoadParam&) = delete;

    /// The url as the caller passed it to the load entry (the cache key).
    std::string url;
    int32_t fileType = 0;
    /// Holder name -> count (>= 1); null after Destroy.
    std::unique_ptr<std::unordered_map<std::string, int32_t>> reference;
    /// Seconds of real time since start-up of the last use.
    float lastUseTime = 0;
    /// Pending bundle opening from bytes / pending asset load, while they run.
    std::shared_ptr<engine::BundleCreateRequest> _abcr;
    std::shared_ptr<engine::AssetLoadRequest> _abr;

    /// Seconds of unused time before the result may expire; negative: never.
    float keepTime() const { return _keepTime; }
    void setKeepTime(float t) { _keepTime = t; }

    /// The result has finished decoding (polled once a frame by the request).
    virtual bool isDone();
    /// Polled once a frame while registered for asset loads; true ends the registration.
    virtual bool checkLoadAssetComplete();
    /// The result still holds its content and may be served from the cache.
    virtual bool checkRes();
    /// Takes the finished web request; the base hands it to _decodeRes.
    virtual void decodeFromWww(engine::WebRequest& www);
    virtual void _decodeRes(engine::WebRequest& www);
    /// Decodes the content from bytes already in memory.
    virtual void initByBytes(const std::vector<uint8_t>& bytes);
    /// Releases everything; overrides release their content and then run the base.
    virtual void Destroy(bool removeAll);
    /// The disposal test (keep time, pending operations, holders, last use).
    virtual bool checkDispose(bool checkNoUse, bool removeAll);

    /// Takes one reference under the holder name.
    void getOut(const std::string& str);
    /// Gives back one reference of the holder; the last one sets the last use time.
    void returnTo(const std::string& str);
    bool haveEle() const;
    int32_t getReferenceNum() const;

    /// Why the content could not be decoded; empty when it could.
    const std::string& decodeError() const { return decodeError_; }

protected:
    /// The raw body of a finished request (empty when it kept none).
    static const std::vector<uint8_t>& bodyOf(engine::WebRequest& www);
    void setDecodeError(const std::string& e) { decodeError_ = e; }
    /// Advances the pending bundle opening, then the pending asset load: `opened` takes the
    /// bundle (null when the bytes were not a bundle, with the decode error set) and may
    /// start an asset load; `loaded` takes the assets. True once nothing is pending.
    bool pollPending(const std::function<void(std::shared_ptr<engine::AssetBundle>)>& opened,
                     const std::function<void(const std::vector<std::shared_ptr<engine::Object>>&)>& loaded);

    float _keepTime = 2;

private:
    std::string decodeError_;
};
