#pragma once
// A resolved resource path: its source, the url to read it from and the path as given.
#include <cstdint>
#include <string>

struct UrlStruct {
    /// 0 app package, 1 local folder, 2 local single-server folder, 3 CDN, 4 CDN single-server root.
    int32_t type = 0;
    /// Root url + relative path.
    std::string rsUrl;
    /// The relative path as given.
    std::string basePath;
};
