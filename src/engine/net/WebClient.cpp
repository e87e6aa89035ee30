/*
 * Fetches http and https addresses and sends mail through libcurl's multi interface, and reads
 * local files under permitted roots, all reported through callbacks from Poll. Send and SendMail
 * build a Transfer, and Start hands it to curl and files it under its id; answers known at once go
 * to a ready list instead. Poll delivers the ready answers, lets curl move its transfers on, then
 * reports those that finished. No callback runs inside Send or SendMail, so the caller has the id
 * before any answer comes.
 */
#include "engine/net/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "base/Error.h"
#include "base/Log.h"

namespace sol {
namespace fs = std::filesystem;

namespace {

constexpr long kMaxRedirects = 5;
constexpr long kConnectTimeoutSeconds = 15;

bool StartsWith(const std::string& s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

// Turns "%20" into a space. A percent sign without two hex digits after it, as in "%zz" or a
// trailing "%4", is kept as it stands.
std::string PercentDecode(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Compares whole path components, so "/data/ab" is not inside "/data/a" although the text begins
// the same. Both paths must already be canonical, as ".." is not resolved here.
bool Inside(const fs::path& file, const fs::path& root) {
    auto f = file.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++f) {
        if (r->empty()) continue;  // a trailing separator
        if (f == file.end() || *f != *r) return false;
    }
    return true;
}

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

// Curl may deliver a body in many pieces, so each is appended. Returning less than was given would
// make curl abort the transfer.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

void InitCurl() {
    // A function's static is initialised once, so further clients don't repeat the global start.
    static bool ready = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)ready;
}

// Reads a file:/// address when it names a file inside one of the roots; otherwise an error.
WebResponse ReadFileAddress(const std::string& url, const std::vector<fs::path>& roots) {
    WebResponse r;
    if (!StartsWith(url, "file://")) {
        r.error = "not a file address";
        return r;
    }
    std::string rest = url.substr(7);
    if (!rest.empty() && rest[0] != '/') {
        // file://host/path names another machine; only local files are read.
        r.error = "file address with a host is not read";
        return r;
    }
    std::error_code ec;
    // Decoding comes before resolving, so an encoded ".." is worked out and links are followed
    // before the roots are compared. The other order would test a different path from the one
    // opened.
    const fs::path file = fs::weakly_canonical(PercentDecode(rest), ec);
    if (ec) {
        r.error = "bad file address";
        return r;
    }
    // Roots are made canonical the same way, or a root reached through a link would not match. One
    // that cannot be resolved permits nothing, and an empty list refuses every file.
    const bool allowed = std::any_of(roots.begin(), roots.end(), [&](const fs::path& root) {
        std::error_code e;
        const fs::path canon = fs::weakly_canonical(root, e);
        return !e && Inside(file, canon);
    });
    if (!allowed) {
        r.error = "file address outside the data and content folders";
        return r;
    }
    std::ifstream in(file, std::ios::binary);
    // The type check is separate because on some platforms a directory can be opened as a stream.
    if (!in || !fs::is_regular_file(file, ec)) {
        r.error = "no such file";
        r.status = 404;
        return r;
    }
    r.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    r.ok = true;
    r.status = 200;
    return r;
}

}  // namespace

// All that one curl transfer needs until it ends. Curl keeps pointers to the body, the lists and
// the error text in here, so the object stays at one heap address and cannot be copied.
struct WebClient::Transfer {
    int id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_slist* recipients = nullptr;
    std::string requestBody;
    size_t uploaded = 0;
    char errorText[CURL_ERROR_SIZE] = {};
    Callback callback;
    WebResponse response;
    bool isMail = false;
    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // The handle goes first, because it still refers to the lists freed after it.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
        if (recipients) curl_slist_free_all(recipients);
    }
};

struct WebClient::Multi {
    CURLM* handle = nullptr;
    std::map<int, std::unique_ptr<Transfer>> running;
    // Answers that need no transfer (files, refused addresses), given at the next Poll.
    std::vector<std::pair<int, std::pair<Callback, WebResponse>>> ready;
    // Handles are detached from curl before they are destroyed, and the multi handle is freed
    // last. Callbacks of unfinished requests are not called.
    ~Multi() {
        for (auto& [id, t] : running)
            curl_multi_remove_handle(handle, t->easy);
        running.clear();
        if (handle) curl_multi_cleanup(handle);
    }
};

WebClient::WebClient(std::vector<fs::path> fileRoots)
    : mRoots(std::move(fileRoots)), mMulti(std::make_unique<Multi>()) {
    // Curl's global start must come before its first handle is made.
    InitCurl();
    mMulti->handle = curl_multi_init();
    if (!mMulti->handle) throw StateError("the web client cannot start");
}

WebClient::~WebClient() = default;

void WebClient::AnswerLater(int id, Callback callback, WebResponse response) {
    mMulti->ready.push_back({id, {std::move(callback), std::move(response)}});
}

// Answers an id for Cancel. A refused address is reported through the callback, whereas a bad
// method or header throws and its callback is never called.
int WebClient::Send(WebRequest request, Callback callback) {
    const int id = mNextId++;
    if (StartsWith(request.url, "file:")) {
        AnswerLater(id, std::move(callback), ReadFileAddress(request.url, mRoots));
        return id;
    }
    if (!StartsWith(request.url, "http://") && !StartsWith(request.url, "https://")) {
        WebResponse refused;
        refused.error = "unsupported address: only http, https and file addresses are fetched";
        AnswerLater(id, std::move(callback), std::move(refused));
        return id;
    }
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->callback = std::move(callback);
    t->easy = curl_easy_init();
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same two schemes, so a server cannot lead the client to another
    // protocol.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    if (request.method == "POST") {
        // Curl does not copy the post data, so the body moves into the transfer, which outlives
        // the upload.
        t->requestBody = std::move(request.body);
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->requestBody.c_str());
        // With an explicit size, a body holding zero bytes is sent whole instead of ending at the
        // first.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->requestBody.size()));
    } else if (request.method != "GET") {
        throw StateError("unsupported request method " + request.method);
    }
    for (const auto& [name, value] : request.headers) {
        // A line break would let one value add headers of its own. The throw destroys the
        // transfer, which frees its handle and list.
        if (HasLineBreak(name) || HasLineBreak(value)) throw ParseError("a request header may not hold a line break");
        t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    }
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    return Start(std::move(t));
}

// Checks everything before an id is used or a handle made, and throws on bad input. The message is
// then built whole in memory for the read callback to hand out.
int WebClient::SendMail(const MailSettings& settings, const MailMessage& message, Callback callback) {
    // Line breaks in an address or the subject would write commands or headers of their own.
    for (const auto& to : message.to)
        if (HasLineBreak(to)) throw ParseError("a mail address may not hold a line break");
    if (HasLineBreak(settings.from) || HasLineBreak(message.subject))
        throw ParseError("a mail address or subject may not hold a line break");
    if (message.to.empty()) throw StateError("a mail needs a recipient");
    auto t = std::make_unique<Transfer>();
    t->id = mNextId++;
    t->isMail = true;
    t->callback = std::move(callback);
    t->easy = curl_easy_init();
    CURL* e = t->easy;
    const std::string url =
        (settings.implicitTls ? "smtps://" : "smtp://") + settings.host + ":" + std::to_string(settings.port);
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Without a verified TLS connection the transfer ends before the login is sent.
    curl_easy_setopt(e, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    // An empty user name means no login is attempted.
    if (!settings.user.empty()) {
        curl_easy_setopt(e, CURLOPT_USERNAME, settings.user.c_str());
        curl_easy_setopt(e, CURLOPT_PASSWORD, settings.password.c_str());
    }
    curl_easy_setopt(e, CURLOPT_MAIL_FROM, ("<" + settings.from + ">").c_str());
    for (const auto& to : message.to)
        t->recipients = curl_slist_append(t->recipients, ("<" + to + ">").c_str());
    curl_easy_setopt(e, CURLOPT_MAIL_RCPT, t->recipients);
    std::string text = "From: <" + settings.from + ">\r\nTo: ";
    // Two recipients a and b are written as "<a>, <b>".
    for (size_t i = 0; i < message.to.size(); ++i)
        text += (i ? ", <" : "<") + message.to[i] + ">";
    text +=
        "\r\nSubject: " + message.subject + "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n";
    // Bare line feeds become the line ends mail requires.
    for (size_t i = 0; i < message.body.size(); ++i) {
        // "a\nb" becomes "a\r\nb", while a line end that already has its carriage return is left
        // alone.
        if (message.body[i] == '\n' && (i == 0 || message.body[i - 1] != '\r')) text += '\r';
        text += message.body[i];
    }
    t->requestBody = std::move(text);
    curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(e, CURLOPT_READDATA, t.get());
    // Hands out the message in pieces: 10 bytes through a 4 byte buffer go as 4, 4 and 2, then 0,
    // which tells curl the upload is complete. The count sent never passes the size, so the
    // subtraction cannot wrap.
    curl_easy_setopt(
        e, CURLOPT_READFUNCTION, +[](char* buffer, size_t size, size_t count, void* user) -> size_t {
            auto* tr = static_cast<Transfer*>(user);
            const size_t n = std::min(size * count, tr->requestBody.size() - tr->uploaded);
            std::copy_n(tr->requestBody.data() + tr->uploaded, n, buffer);
            tr->uploaded += n;
            return n;
        });
    curl_easy_setopt(e, CURLOPT_TIMEOUT, 60L);
    return Start(std::move(t));
}

// Settings common to web and mail transfers, then the handover to curl. Certificate and host name
// checks are set here so that both kinds get them.
int WebClient::Start(std::unique_ptr<Transfer> t) {
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (mCaFile) curl_easy_setopt(e, CURLOPT_CAINFO, mCaFile->string().c_str());
    // Keeps curl from using signals for its timeouts, which are unsuited to a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->response.body);
    // Lets Poll find the Transfer again from the bare curl handle of a finished message.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    const int id = t->id;
    curl_multi_add_handle(mMulti->handle, e);
    // Moving the pointer leaves the Transfer where it is, so the addresses given to curl above
    // stay good.
    mMulti->running[id] = std::move(t);
    return id;
}

// Drops a waiting answer or a running transfer without calling its callback; an unknown id does
// nothing.
void WebClient::Cancel(int id) {
    auto& ready = mMulti->ready;
    ready.erase(std::remove_if(ready.begin(), ready.end(), [&](const auto& r) { return r.first == id; }), ready.end());
    if (auto it = mMulti->running.find(id); it != mMulti->running.end()) {
        // Must come before the erase, which destroys the handle that curl would still be driving.
        curl_multi_remove_handle(mMulti->handle, it->second->easy);
        mMulti->running.erase(it);
    }
}

size_t WebClient::Pending() const { return mMulti->running.size() + mMulti->ready.size(); }

void WebClient::Poll() {
    // Polled every tick; with no answer waiting and nothing under way it touches nothing more.
    if (mMulti->ready.empty() && mMulti->running.empty()) return;
    // Answers are taken out first: a callback may send or cancel requests.
    auto ready = std::move(mMulti->ready);
    // A moved-from vector has no promised contents, so it is emptied before callbacks add to it.
    mMulti->ready.clear();
    for (auto& entry : ready) {
        // A named reference, not a structured binding: lambdas may not capture those in
        // every compiler the code base is checked with.
        auto& answer = entry.second;
        if (answer.first) Guarded("web reply", [&] { answer.first(answer.second); });
    }

    if (mMulti->running.empty()) return;
    int still = 0;
    ++mDrives;
    // Does the work that is possible now and returns without waiting for the network.
    curl_multi_perform(mMulti->handle, &still);
    // Finished transfers are gathered first and reported after the loop, so a callback that sends
    // or cancels cannot disturb the message reading.
    std::vector<std::unique_ptr<Transfer>> done;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(mMulti->handle, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        curl_multi_remove_handle(mMulti->handle, msg->easy_handle);
        const CURLcode code = msg->data.result;
        auto it = mMulti->running.find(t->id);
        if (it == mMulti->running.end()) continue;
        std::unique_ptr<Transfer> owned = std::move(it->second);
        mMulti->running.erase(it);
        curl_easy_getinfo(owned->easy, CURLINFO_RESPONSE_CODE, &owned->response.status);
        if (code != CURLE_OK) {
            // Curl's detailed text is preferred; the general one serves when it wrote none.
            owned->response.error = owned->errorText[0] ? owned->errorText : curl_easy_strerror(code);
        } else if (!owned->isMail && owned->response.status >= 400) {
            owned->response.error = "HTTP status " + std::to_string(owned->response.status);
        } else {
            owned->response.ok = true;
        }
        done.push_back(std::move(owned));
    }
    for (auto& t : done)
        if (t->callback) Guarded("web reply", [&] { t->callback(t->response); });
}

}  // namespace sol
