/*
 * Runs each HTTP GET with libcurl on a thread of its own and delivers the result through a
 * promise. Get checks the address, prepares curl and hands a job to RequestPool; the job calls
 * Fetch, which blocks its thread while curl feeds OnData and polls OnProgress. The pool's stop
 * flag is shared by the running transfers, so shutdown can cut them short before joining their
 * threads.
 */
#include "platform/net/WebRequest.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include <curl/curl.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Owns the worker threads so that none outlives the process: at exit every request is asked to
// stop (through the progress callback) and joined.
class RequestPool {
public:
    static RequestPool& Instance() {
        static RequestPool pool;
        return pool;
    }

    ~RequestPool() {
        // Set before joining, so that running transfers abort instead of holding up the exit until
        // their timeouts. The threads use stopping_ and inFlight_, which therefore must outlive
        // the joins.
        stopping_ = true;
        std::list<Worker> workers;
        {
            std::lock_guard lock(mutex_);
            workers.swap(workers_);
        }
        for (auto& w : workers) {
            if (w.thread.joinable()) w.thread.join();
        }
    }

    void Launch(std::function<void(const std::atomic<bool>&)> job) {
        std::lock_guard lock(mutex_);
        // Finished threads are collected only here and in the destructor, so their entries stay in
        // the list until the next launch.
        Reap();
        workers_.emplace_back();
        Worker& w = workers_.back();
        auto done = w.done;
        inFlight_.fetch_add(1);
        // Started under the lock, so Reap cannot meet an entry whose done flag is set while its
        // thread is still unassigned.
        w.thread = std::thread([this, job = std::move(job), done] {
            job(stopping_);
            done->store(true);
            // Counted down after the job has delivered its answer, so a future can be ready while
            // InFlight still includes its request.
            inFlight_.fetch_sub(1);
        });
    }

    int InFlight() const { return inFlight_.load(); }

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
    };
    // Joins finished workers (caller holds the lock).
    void Reap() {
        for (auto it = workers_.begin(); it != workers_.end();) {
            if (it->done->load()) {
                it->thread.join();
                it = workers_.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::mutex mutex_;
    std::list<Worker> workers_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> inFlight_{0};
};

struct Transfer {
    std::string body;
    bool tooLarge = false;
    const std::atomic<bool>* stop = nullptr;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Checked before appending, so the buffer never passes the cap; a body of exactly
    // kMaxBodyBytes is accepted. The flag lets Fetch tell this abort from other write errors.
    if (t.body.size() + n > WebRequest::kMaxBodyBytes) {
        t.tooLarge = true;
        return 0;  // aborts the transfer
    }
    t.body.append(data, n);
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& t = *static_cast<Transfer*>(user);
    return t.stop && t.stop->load() ? 1 : 0;
}

// Get calls this before launching a thread, so curl's global setup is finished, and done only
// once, before a handle is created.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

WebResponse Fetch(const std::string& url, float timeoutSeconds, const std::atomic<bool>& stop) {
    WebResponse response;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        response.error = "could not start a web request";
        return response;
    }
    Transfer transfer;
    transfer.stop = &stop;
    // NaN, infinite or huge timeouts are held to an hour before the cast.
    const float bounded = std::isfinite(timeoutSeconds) ? std::clamp(timeoutSeconds, 0.001f, 3600.0f) : 3600.0f;
    // At least 1, because curl takes 0 as no limit. 2.5 seconds becomes 2500 ms; zero or negative
    // input becomes 1 ms.
    const long timeoutMs = std::max(1L, static_cast<long>(bounded * 1000.0f));
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // worker threads must not take signals
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed, so their targets need the same limit on protocols as the first
    // address.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnData);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    // curl calls the progress function only when this is 0; without it the stop flag would go
    // unseen.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
    if (code != CURLE_OK) {
        if (transfer.tooLarge) {
            response.error = "answer larger than " + std::to_string(WebRequest::kMaxBodyBytes) + " bytes";
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            response.error = "no answer within " + std::to_string(timeoutMs) + " ms";
        } else {
            response.error = errorText[0] ? errorText : curl_easy_strerror(code);
        }
        // Headers may have arrived before the failure, for example a 200 with too large a body, so
        // the status is cleared. The partial body is dropped.
        response.status = 0;
        return response;
    }
    response.body = std::move(transfer.body);
    return response;
}

}  // namespace

bool WebRequest::IsFetchableURL(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

std::future<WebResponse> WebRequest::Get(std::string url, float timeoutSeconds) {
    // std::function needs a copyable callable and a promise can only be moved, so the job holds it
    // through a shared_ptr.
    auto promise = std::make_shared<std::promise<WebResponse>>();
    std::future<WebResponse> answer = promise->get_future();
    if (!IsFetchableURL(url)) {
        WebResponse refused;
        refused.error = "not an http(s) address: \"" + url + "\"";
        promise->set_value(std::move(refused));
        return answer;
    }
    GlobalInit();
    RequestPool::Instance().Launch([promise, url = std::move(url), timeoutSeconds](const std::atomic<bool>& stop) {
        promise->set_value(Fetch(url, timeoutSeconds, stop));
    });
    return answer;
}

bool WebRequest::Ready(const std::future<WebResponse>& answer) {
    // wait_for on a future without state is undefined, so valid comes first; after get() has taken
    // the answer this returns false.
    return answer.valid() && answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

int WebRequest::InFlight() { return RequestPool::Instance().InFlight(); }

}  // namespace engine
