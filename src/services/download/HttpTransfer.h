#pragma once
/// File transfers over HTTP(S), polled by the frame loop: each transfer writes into its own
/// file and reports its length, its progress and its end on the main thread. Addresses other
/// than http and https are refused before any look-up; certificates are checked.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace sol {

class HttpTransfer {
public:
    struct Callbacks {
        /// The announced length, -1 when the server gives none.
        std::function<void(std::int64_t totalLength)> started;
        std::function<void(std::int64_t currentLength)> progress;
        /// Success, or the reason of the failure.
        std::function<void(bool ok, const std::string& error)> finished;
    };

    HttpTransfer();
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    /// Starts a download into `path` (replaced). A refused address reports its failure at the
    /// next poll.
    int Start(const std::string& uri, const std::string& path, Callbacks callbacks);
    /// Moves every transfer on and runs the callbacks that are due.
    void Poll();

private:
    struct State;
    std::unique_ptr<State> mState;
};

}  // namespace sol
