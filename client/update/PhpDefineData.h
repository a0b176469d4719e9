#pragma once
// The configuration blocks sent by the web server, and the review-server flag.
class PhpDefineData {
public:
    /// Review-server mode.
    static bool& bTishenServer();
};
