/*
 * Drives sent requests through one libcurl multi handle, kept with the list of requests in a
 * singleton State. The list holds weak pointers, so it does not keep a request alive. A poll takes
 * strong references first, finishes local files, adds new transfers to the multi handle, lets curl
 * move data, hands over finished transfers, checks time-outs and then prunes the list.
 */
#include "WebRequests.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

#include "Clock.h"
#include "Player.h"
#include "Singletons.h"
#include "WebRequest.h"

namespace engine {

struct WebRequests::State {
    State() {
        // The flag is static so that a State built again later in the process does not repeat
        // curl's global initialisation.
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi = curl_multi_init();
    }
    ~State() {
        // Requests still held elsewhere lose their transfers; they stay as they are.
        auto list = std::move(active);
        active.clear();
        for (auto& w : list)
            if (auto r = w.lock()) {
                // Easy handles must leave the multi handle before it is cleaned up, so
                // curl_multi_cleanup comes last.
                if (r->transferAdded()) curl_multi_remove_handle(multi, static_cast<CURL*>(r->easyHandle()));
                r->markTransferAdded(false);
                r->releaseTransfer();
            }
        if (multi) curl_multi_cleanup(multi);
    }
    CURLM* multi = nullptr;
    std::vector<std::weak_ptr<WebRequest>> active;
    SteadyClock steady;
    bool polling = false;
};

WebRequests::State& WebRequests::state() { return Singletons::get<State>(); }

void WebRequests::add(const std::shared_ptr<WebRequest>& r) { state().active.push_back(r); }

void WebRequests::remove(WebRequest* r) {
    auto* s = Singletons::peek<State>();
    if (!s) return;
    auto& a = s->active;
    a.erase(std::remove_if(a.begin(), a.end(),
                           [r](const std::weak_ptr<WebRequest>& w) {
                               auto p = w.lock();
                               // A request whose destructor is running can no longer be locked;
                               // the empty pointer is then what drops its entry.
                               return !p || p.get() == r;
                           }),
            a.end());
}

void WebRequests::detachEasy(void* easy) {
    auto* s = Singletons::peek<State>();
    if (s && s->multi) curl_multi_remove_handle(s->multi, static_cast<CURL*>(easy));
}

double WebRequests::now() {
    if (Player* p = Player::current()) return p->realtimeSinceStartup();
    return state().steady.now();
}

size_t WebRequests::activeCount() {
    auto* s = Singletons::peek<State>();
    if (!s) return 0;
    size_t n = 0;
    for (auto& w : s->active)
        if (auto r = w.lock())
            if (!r->isDone()) ++n;
    return n;
}

void WebRequests::poll() {
    State& s = state();
    // A handler that calls poll() from inside a transfer callback returns here, because libcurl
    // does not allow curl_multi_perform to be re-entered.
    if (s.polling) return;
    s.polling = true;

    // A snapshot: requests added while callbacks run go into s.active without disturbing this
    // loop, and start with the next poll.
    std::vector<std::shared_ptr<WebRequest>> list;
    for (auto& w : s.active)
        if (auto r = w.lock())
            if (!r->isDone()) list.push_back(r);

    // Local files complete on the first poll after they were sent.
    for (auto& r : list)
        if (r->isLocal()) r->finishLocal();

    // New transfers join in priority order (higher first, then sending order).
    std::vector<std::shared_ptr<WebRequest>> fresh;
    for (auto& r : list)
        if (!r->isDone() && r->easyHandle() && !r->transferAdded()) fresh.push_back(r);
    // Requests sent as A, B, C with priorities 2, 5, 2 join as B, A, C.
    std::stable_sort(fresh.begin(), fresh.end(), [](auto& a, auto& b) { return a->priority() > b->priority(); });
    for (auto& r : fresh) {
        if (s.multi && curl_multi_add_handle(s.multi, static_cast<CURL*>(r->easyHandle())) == CURLM_OK) {
            r->markTransferAdded(true);
        } else {
            r->releaseTransfer();
            r->finish(WebRequestResult::ConnectionError, "cannot start the transfer");
        }
    }

    if (s.multi) {
        int running = 0;
        curl_multi_perform(s.multi, &running);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(s.multi, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            WebRequest* r = nullptr;
            curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&r));
            // Copied before finishTransfer, since the message does not survive removing its easy
            // handle from the multi handle.
            CURLcode code = m->data.result;
            // The request is alive: `list` holds every running request.
            if (r) r->finishTransfer(code);
        }
    }

    // Checked after the transfers, so one that completes in this poll does not time out. With a
    // limit of 10 and a start at 5.0, the first poll at 15.0 or later ends the request.
    const double t = now();
    for (auto& r : list)
        if (!r->isDone() && r->timeout() > 0 && t - r->sentAt() >= r->timeout()) r->timeOut();

    auto& a = s.active;
    a.erase(std::remove_if(a.begin(), a.end(),
                           [](const std::weak_ptr<WebRequest>& w) {
                               auto p = w.lock();
                               return !p || p->isDone();
                           }),
            a.end());
    s.polling = false;
}

void WebRequests::waitForActivity(int maxMilliseconds) {
    auto* s = Singletons::peek<State>();
    if (!s || !s->multi || maxMilliseconds <= 0 || activeCount() == 0) return;
    int fds = 0;
    // curl_multi_poll also waits when curl has no sockets to watch, so a loop around this call
    // does not spin.
    curl_multi_poll(s->multi, nullptr, 0, maxMilliseconds, &fds);
}

}  // namespace engine
