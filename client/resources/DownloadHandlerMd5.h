#pragma once
// A buffer download handler that takes the body's md5 piece by piece as the body arrives, so
// the check of a fetched file against its listed md5 costs no pass over the whole body when it
// ends: each piece is hashed in the frame it arrives in.
#include <string>

#include "engine/DownloadHandlerBuffer.h"
#include "update/ContentMd5.h"

class DownloadHandlerMd5 : public engine::DownloadHandlerBuffer {
public:
    /// The md5 of the body received (empty when the digest is not available). Ends the
    /// digest; call it once the body has ended.
    std::string md5() { return md5_.finish(); }

protected:
    bool receiveData(const uint8_t* piece, size_t length) override;

private:
    ContentMd5::Stream md5_;
};
