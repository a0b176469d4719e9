#pragma once
// Timeline playback; timelines arrive with the media work.
class TimeLineUtil {
public:
    /// Stops and cleans a playing timeline.
    static void dispose();
    static int& disposals();
};
