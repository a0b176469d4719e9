#include "WaitForSeconds.h"

#include "Time.h"

namespace engine {

void WaitForSeconds::restart(float seconds) { until_ = Time::time() + seconds; }

// Frame times are sums of float steps: a hair early counts as done.
bool WaitForSeconds::keepWaiting() const { return Time::time() < until_ - 1e-4f; }

}  // namespace engine
