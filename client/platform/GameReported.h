#pragma once
// The start-up funnel reports (a wrapped form to the web server's report endpoint) and the
// channel event reports "Activation", "ResDownload" and "ResDownloadFailed" (signed JSON
// bodies to the channel's urls). Fire-and-forget: no callback, nothing is retried.
//
// Unix times come from the UTC clock; the calendar members of a report from local time.
// The channel signing key goes into the signature only, never into a body or a log line.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/LocalTime.h"
#include "platform/GameReportedType.h"

class AutoUpdateVo;

class GameReported {
public:
    /// Entries of one "ResDownloadFailed" request at most.
    static constexpr size_t FAILED_BATCH = 10;
    /// The extension key of the activation moment (a LocalTime::DateTime).
    static constexpr const char* ACTIVATION = "Activation";

    /// The start-up funnel report of a position (GameReportedType).
    static void loginReportedData(int32_t pos);
    /// The channel "Activation" report once the game tag, the activation moment, the url and
    /// the key are all known; the moment is then removed, so it goes once.
    static void uploadChannelActivationPost();
    /// "ResDownload" at the start (status 1) or end (2) of a download.
    static void uploadChannelResDownloadPost(int32_t status, int64_t updateSize, int64_t startVersion,
                                             int64_t endVersion, int64_t downTime, int64_t downSize, int32_t resType);
    /// "ResDownloadFailed": one entry per failed file, in requests of at most 10 entries that
    /// share one timestamp and signature.
    static void uploadChannelResDownloadFailedPost(const std::vector<std::shared_ptr<AutoUpdateVo>>& errorList,
                                                   int32_t resType);

    /// Unix seconds and milliseconds of a local date-time.
    static int64_t getTimeStampSec(LocalTime::DateTime time);
    static int64_t getTimeStampMilliSec(LocalTime::DateTime time);
    /// Bytes as KB (single precision, truncated), at least 1.
    static int32_t toSizeKB(int64_t size);
};
