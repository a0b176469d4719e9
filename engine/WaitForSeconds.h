#pragma once
// Stands for the engine's timed wait inside a routine: it runs out once the game clock
// (Time::time, the scaled time of the frame) has moved on by the given seconds.
namespace engine {

class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds = 0) { restart(seconds); }
    /// Starts the wait again from the current game time.
    void restart(float seconds);
    /// True until the seconds have passed.
    bool keepWaiting() const;

private:
    float until_ = 0;
};

}  // namespace engine
