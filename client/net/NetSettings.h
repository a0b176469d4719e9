#pragma once
// The game-server connection's settings, read once from "settings.json" in the app
// package's assets folder (engine::Application::streamingAssetsPath()):
//   "preCrcBytes"      the 3-byte checksum prefix agreed with the server, as 6 hex digits
//   "connectTimeoutMs" the longest wait for a connect, in ms (default 8000)
//   "maxPacketBytes"   the largest received length field accepted (default 16 MiB)
// A missing file or key keeps the default; a malformed value keeps the default and writes
// an error line. The prefix has no sound default: without it frames carry a checksum over
// three zero bytes, which a server will reject.
#include <array>
#include <cstdint>
#include <string>

class NetSettings {
public:
    static constexpr int32_t DEFAULT_CONNECT_TIMEOUT_MS = 8000;
    static constexpr int32_t DEFAULT_MAX_PACKET_BYTES = 16 * 1024 * 1024;

    /// The settings, read from the app package on first use.
    static NetSettings& get();
    /// Reads the keys above from a settings file; missing keys keep their current values.
    void load(const std::string& path);

    std::array<uint8_t, 3> preCrcBytes{};
    int32_t connectTimeoutMs = DEFAULT_CONNECT_TIMEOUT_MS;
    int32_t maxPacketBytes = DEFAULT_MAX_PACKET_BYTES;
    bool preCrcBytesSet = false;
};
