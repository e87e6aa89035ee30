#pragma once
/// Web requests and mail, answered on the main thread. Transfers run inside one multi
/// handle that the frame loop polls; a callback runs from Poll, never from another thread.
/// Certificates are always checked. A file:/// address is read from disk when it lies inside
/// one of the allowed folders (the data and content folders, given by the host); any other
/// address that is not http or https fails before any name is looked up.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sol {

struct WebRequest {
    std::string url;
    /// "GET" or "POST".
    std::string method = "GET";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    float timeoutSeconds = 30;
};

struct WebResponse {
    /// The transfer completed with an HTTP status below 400, or the file was read.
    bool ok = false;
    long status = 0;
    /// The answer's bytes.
    std::string body;
    /// Why it failed; empty when ok.
    std::string error;
};

/// A mail server to send through. The password is only ever handed to the transfer: it is
/// never logged or shown.
struct MailSettings {
    std::string host;
    int port = 587;
    std::string user;
    std::string password;
    std::string from;
    /// TLS from the first byte (port 465) instead of STARTTLS on a plain connection.
    bool implicitTls = false;
};

struct MailMessage {
    std::vector<std::string> to;
    std::string subject;
    std::string body;
};

class WebClient {
public:
    using Callback = std::function<void(const WebResponse&)>;

    /// fileRoots: the folders a file:/// address may read from.
    explicit WebClient(std::vector<std::filesystem::path> fileRoots = {});
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    /// Starts a request; the callback runs from a later Poll with the answer. Returns an id
    /// for Cancel.
    int Send(WebRequest request, Callback callback);
    int Get(std::string url, Callback callback) {
        WebRequest request;
        request.url = std::move(url);
        return Send(std::move(request), std::move(callback));
    }
    /// Sends a mail: STARTTLS is required (or implicit TLS), and the login is only sent over
    /// the verified encrypted connection. Addresses and the subject may not hold line breaks.
    int SendMail(const MailSettings& settings, const MailMessage& message, Callback callback);
    /// Drops a request; its callback never runs.
    void Cancel(int id);
    /// Advances every transfer and answers the finished ones. Call once per frame.
    void Poll();
    /// Requests not yet answered.
    size_t Pending() const;
    /// How many Polls drove the transfers: none while nothing is under way, as at rest.
    std::uint64_t Drives() const { return mDrives; }
    /// Trusts this certificate file instead of the system's authorities (tests, pinned servers).
    void SetCertificateAuthorities(std::filesystem::path file) { mCaFile = std::move(file); }

private:
    struct Transfer;
    struct Multi;
    int Start(std::unique_ptr<Transfer> transfer);
    void AnswerLater(int id, Callback callback, WebResponse response);
    std::vector<std::filesystem::path> mRoots;
    std::optional<std::filesystem::path> mCaFile;
    std::unique_ptr<Multi> mMulti;
    int mNextId = 1;
    std::uint64_t mDrives = 0;
};

}  // namespace sol
