/*
 * Drives libcurl's multi interface without blocking the caller. Start opens the target file and
 * adds an easy handle, or stores a refused job that has neither. Poll lets curl work, reports
 * starts and progress, gathers the ended and refused jobs in a list, and only then removes, closes
 * and reports each one. Callbacks run inside Poll alone, through Guarded.
 */
#include "services/download/HttpTransfer.h"

#include <curl/curl.h>

#include <cstdio>
#include <map>
#include <vector>

#include "base/Log.h"

namespace sol {
namespace {

struct Global {
    Global() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// The function-local static runs curl's global set-up once per process, at the first call, and the
// constructor makes that call before it creates the multi handle.
void EnsureGlobal() { static Global global; }

bool IsWebAddress(const std::string& uri) { return uri.rfind("http://", 0) == 0 || uri.rfind("https://", 0) == 0; }

}  // namespace

struct HttpTransfer::State {
    struct Job {
        int id = 0;
        CURL* easy = nullptr;
        std::FILE* file = nullptr;
        Callbacks callbacks;
        bool started = false;
        // Begins at -1 so that a first count of 0 bytes differs from it and is reported too.
        std::int64_t reported = -1;
        // Non-empty marks a job that never reached curl, whose easy handle and file are both null.
        std::string refused;
        char error[CURL_ERROR_SIZE] = {};
    };
    CURLM* multi = nullptr;
    int next = 1;
    std::map<int, std::unique_ptr<Job>> jobs;

    static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
        auto* job = static_cast<Job*>(user);
        // curl expects the number of bytes taken; a short write gives a smaller number, which
        // makes curl end the transfer with a write error.
        return std::fwrite(data, size, count, job->file) * size;
    }

    void Close(Job& job) {
        if (job.easy) {
            // An easy handle has to leave the multi handle before it is cleaned up. Nulling both
            // pointers afterwards makes a second Close do nothing.
            curl_multi_remove_handle(multi, job.easy);
            curl_easy_cleanup(job.easy);
            job.easy = nullptr;
        }
        if (job.file) {
            std::fclose(job.file);
            job.file = nullptr;
        }
    }
};

HttpTransfer::HttpTransfer() : mState(std::make_unique<State>()) {
    EnsureGlobal();
    mState->multi = curl_multi_init();
}

// Transfers still under way are dropped without their finished callback, and what they wrote stays
// on disk. The easy handles go first, since the multi handle must be cleaned up last.
HttpTransfer::~HttpTransfer() {
    for (auto& [id, job] : mState->jobs)
        mState->Close(*job);
    curl_multi_cleanup(mState->multi);
}

int HttpTransfer::Start(const std::string& uri, const std::string& path, Callbacks callbacks) {
    auto job = std::make_unique<State::Job>();
    job->id = mState->next++;
    job->callbacks = std::move(callbacks);
    int id = job->id;
    if (!IsWebAddress(uri)) {
        job->refused = "not a web address: " + uri;
    } else if (!(job->file = std::fopen(path.c_str(), "wb"))) {
        job->refused = "cannot write " + path;
    } else {
        CURL* easy = curl_easy_init();
        job->easy = easy;
        curl_easy_setopt(easy, CURLOPT_URL, uri.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are followed, so the limit on protocols has to be set for their targets as
        // well.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        // A status of 400 or above ends as a failure; otherwise the server's error page would be
        // saved as the downloaded file.
        curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 15L);
        // A transfer that stalls for half a minute is given up rather than waited on forever.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, 30L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &State::OnData);
        // curl keeps raw pointers to the job and its error buffer. The job lives on the heap, so
        // both stay valid when the unique_ptr moves into the map.
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, job.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job->error);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, job.get());
        curl_multi_add_handle(mState->multi, easy);
    }
    mState->jobs.emplace(id, std::move(job));
    return id;
}

void HttpTransfer::Poll() {
    // Polled every tick; with nothing under way there is nothing to drive or hear.
    if (mState->jobs.empty()) return;
    int running = 0;
    curl_multi_perform(mState->multi, &running);
    std::vector<std::pair<int, std::string>> done;
    // Named references rather than structured bindings below, because the callbacks' lambdas
    // capture them and not every compiler the code base is checked with allows that.
    for (auto& entry : mState->jobs) {
        const int id = entry.first;
        auto& job = entry.second;
        if (!job->refused.empty()) {
            done.emplace_back(id, job->refused);
            continue;
        }
        curl_off_t total = -1, now = 0;
        curl_easy_getinfo(job->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        curl_easy_getinfo(job->easy, CURLINFO_SIZE_DOWNLOAD_T, &now);
        long code = 0;
        curl_easy_getinfo(job->easy, CURLINFO_RESPONSE_CODE, &code);
        // The response code is 0 until a response has arrived, so the start is reported once, at
        // the first poll that sees another value.
        if (!job->started && code != 0) {
            job->started = true;
            if (job->callbacks.started) Guarded("download start", [&] { job->callbacks.started(total); });
        }
        // Reports only a changed count: polls that read 0, 0 and 4096 after the start give two
        // calls, with 0 and 4096.
        if (job->started && now != job->reported) {
            job->reported = now;
            if (job->callbacks.progress) Guarded("download progress", [&] { job->callbacks.progress(now); });
        }
    }
    CURLMsg* message = nullptr;
    int left = 0;
    while ((message = curl_multi_info_read(mState->multi, &left))) {
        if (message->msg != CURLMSG_DONE) continue;
        State::Job* job = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &job);
        if (!job) continue;
        std::string error;
        if (message->data.result != CURLE_OK) {
            // curl's buffer holds the more detailed text when it was filled; the generic text for
            // the code stands in when it is empty.
            error = job->error[0] ? job->error : curl_easy_strerror(message->data.result);
        }
        // Bytes still buffered can fail to reach the disk, so a failed flush turns a completed
        // transfer into a failure. An error from curl itself is kept.
        if (std::fflush(job->file) != 0 && error.empty()) error = "cannot write the downloaded file";
        done.emplace_back(job->id, error.empty() ? std::string() : error);
        if (error.empty()) job->refused.clear();
    }
    for (auto& finished : done) {
        const std::string& error = finished.second;
        auto it = mState->jobs.find(finished.first);
        if (it == mState->jobs.end()) continue;
        auto job = std::move(it->second);
        mState->jobs.erase(it);
        // Closing waits until the message loop is over, because a message does not survive the
        // removal of its handle. It comes before the callback so that the callback can rename or
        // remove the file.
        mState->Close(*job);
        if (job->callbacks.finished) Guarded("download end", [&] { job->callbacks.finished(error.empty(), error); });
    }
}

}  // namespace sol
