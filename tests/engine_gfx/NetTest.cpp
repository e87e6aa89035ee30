/*
 * Exercises WebClient from end to end against servers on the loopback interface and files in a
 * temporary folder. A test queues requests whose callbacks store the response in its own local
 * variables, calls Poll on its own thread until Pending falls to zero, then compares what was
 * stored. Those locals are captured by reference, so they must live until polling ends. HTTP and
 * the plain mail server run on threads joined by their owners' destructors, while the mail server
 * with TLS is a separate Python process. The servers are declared before the clients, so the
 * clients are destroyed first.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "base/Error.h"
#include "engine/net/WebClient.h"

namespace sol {
namespace {

namespace fs = std::filesystem;

// A self-signed certificate for 127.0.0.1, made with the openssl tool.
void MakeCertificate(const fs::path& cert, const fs::path& key) {
    // The client connects by IP address, so the certificate carries it in subjectAltName, where an
    // address is matched. The single quotes keep a path with spaces as one shell word, and -nodes
    // leaves the key without a passphrase, so loading it prompts for nothing.
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
        key.string() + "' -out '" + cert.string() + "' 2>/dev/null";
    // A fatal assertion returns from the enclosing function, which must therefore return void. It
    // ends this helper alone: the calling test is marked failed but carries on.
    ASSERT_EQ(std::system(make.c_str()), 0);
}

// Polls as the frame loop does until every request is answered.
void PollUntilDone(WebClient& client) {
    // The bound stops a lost answer from hanging the run: 2000 rounds of 2 ms give up after at
    // least 4 seconds. Giving up is silent, so the caller's own checks have to notice the missing
    // answer.
    for (int i = 0; i < 2000 && client.Pending() > 0; ++i) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// A loopback HTTP server on its own thread for the life of a test.
template <class Server>
class Running {
public:
    // Binding comes before the thread starts, so the port is known by the time Url is called. The
    // wait for is_running lets a test send requests at once, and means the destructor's stop meets
    // a server that is already listening.
    explicit Running(Server& server) : mServer(server) {
        mPort = mServer.bind_to_any_port("127.0.0.1");
        mThread = std::thread([this] { mServer.listen_after_bind(); });
        while (!mServer.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop makes listen_after_bind return, which lets join finish. Destroying a thread that is
    // still joinable would terminate the program.
    ~Running() {
        mServer.stop();
        mThread.join();
    }
    // The path must bring its own leading slash, since it follows the port number directly.
    std::string Url(const std::string& scheme, const std::string& path) const {
        return scheme + "://127.0.0.1:" + std::to_string(mPort) + path;
    }

private:
    // Held by reference: the server must be declared before its Running and outlive it.
    Server& mServer;
    int mPort = 0;
    std::thread mThread;
};

TEST(WebClient, AnswersHttpOnTheMainThreadFromPoll) {
    httplib::Server server;
    server.Get("/hello",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("hi there", "text/plain"); });
    // Puts the body and one header into a single answer, so one comparison shows that both
    // arrived: "a=1" and "solitaire" come back as "a=1|solitaire".
    server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.body + "|" + req.get_header_value("X-Game"), "text/plain");
    });
    server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    // The routes are registered before this starts the server thread, so they do not change while
    // it serves.
    Running running(server);

    WebClient client;
    // Polled every tick by the frame loop: with nothing under way a poll drives nothing.
    for (int i = 0; i < 60; ++i)
        client.Poll();
    EXPECT_EQ(client.Drives(), 0u);
    const auto mainThread = std::this_thread::get_id();
    std::vector<WebResponse> answers(4);
    // Starts as false, so a callback that does not run fails the later check just as one on the
    // wrong thread does.
    std::vector<bool> onMain(4, false);
    auto keep = [&](int i) {
        // The index is copied because the parameter of keep is gone by the time the callback runs.
        // The vectors are captured by reference and outlive the polling.
        return [&, i](const WebResponse& r) {
            answers[i] = r;
            onMain[i] = std::this_thread::get_id() == mainThread;
        };
    };
    client.Get(running.Url("http", "/hello"), keep(0));
    WebRequest post;
    post.url = running.Url("http", "/echo");
    post.method = "POST";
    post.body = "a=1";
    post.headers = {{"X-Game", "solitaire"}};
    client.Send(post, keep(1));
    client.Get(running.Url("http", "/missing"), keep(2));
    client.Get(running.Url("http", "/moved"), keep(3));
    int cancelledCalls = 0;
    const int cancelled = client.Get(running.Url("http", "/hello"), [&](const WebResponse&) { ++cancelledCalls; });
    client.Cancel(cancelled);
    // Five requests were sent and one cancelled, so four remain: a cancelled request leaves the
    // count at once, without waiting for a poll.
    EXPECT_EQ(client.Pending(), 4u);
    PollUntilDone(client);

    EXPECT_TRUE(answers[0].ok);
    EXPECT_EQ(answers[0].status, 200);
    EXPECT_EQ(answers[0].body, "hi there");
    EXPECT_EQ(answers[1].body, "a=1|solitaire");
    // An HTTP error status counts as a failure, yet the status is still reported along with an
    // error text.
    EXPECT_FALSE(answers[2].ok);
    EXPECT_EQ(answers[2].status, 404);
    EXPECT_FALSE(answers[2].error.empty());
    // The redirect was followed: this is the body of the page it points to.
    EXPECT_EQ(answers[3].body, "hi there");
    EXPECT_EQ(onMain, std::vector<bool>(4, true));
    EXPECT_EQ(cancelledCalls, 0);
    const std::uint64_t drives = client.Drives();
    EXPECT_GT(drives, 0u);
    for (int i = 0; i < 60; ++i)
        client.Poll();
    EXPECT_EQ(client.Drives(), drives) << "all answered, nothing is left to drive";

    WebRequest bad;
    bad.url = running.Url("http", "/hello");
    // The line break in the value would end this header and begin another. Send must throw at the
    // call itself, so no callback is needed.
    bad.headers = {{"X-Evil", "a\r\nInjected: yes"}};
    EXPECT_THROW(client.Send(bad, nullptr), ParseError);
}

TEST(WebClient, FileAddressesReadOnlyInsideTheAllowedFoldersOtherSchemesFailAtOnce) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path base = fs::temp_directory_path() / ("sol_net_" + std::to_string(::getpid()));
    const fs::path data = base / "data", content = base / "content", outside = base / "secret";
    for (const auto& d : {data / "sub", content, outside})
        fs::create_directories(d);
    // The space in the name makes the client decode the address: "a%20b.txt" has to open "a
    // b.txt".
    std::ofstream(data / "sub" / "a b.txt") << "in data";
    std::ofstream(content / "c.txt") << "in content";
    std::ofstream(outside / "s.txt") << "secret";
    fs::create_symlink(outside / "s.txt", data / "link.txt");

    WebClient client({data, content});
    // Joining paths does not collapse "..", so the address that climbs out reaches the client as
    // written.
    struct Case {
        std::string url;
        bool ok;
        std::string body;
    } cases[] = {
        {"file://" + (data / "sub" / "a%20b.txt").string(), true, "in data"},
        {"file://" + (content / "c.txt").string(), true, "in content"},
        {"file://" + (data / ".." / "secret" / "s.txt").string(), false, ""},  // climbs out
        {"file://" + (data / "link.txt").string(), false, ""},                 // a link pointing out
        {"file://" + (outside / "s.txt").string(), false, ""},
        {"file://" + (data / "none.txt").string(), false, ""},
        {"file://somehost" + (data / "sub" / "a%20b.txt").string(), false, ""},
        {"ftp://no-such-host.invalid/file", false, ""},
        {"gopher://no-such-host.invalid/", false, ""},
        {"javascript:alert(1)", false, ""},
    };
    std::vector<WebResponse> answers(std::size(cases));
    const auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < std::size(cases); ++i)
        client.Get(cases[i].url, [&answers, i](const WebResponse& r) { answers[i] = r; });
    // Nothing is answered inside Send: always from Poll.
    EXPECT_EQ(answers[0].body, "");
    // One call has to settle all ten addresses, file reads included: there is no loop here to wait
    // for a slower answer.
    client.Poll();
    EXPECT_EQ(client.Pending(), 0u);
    // Refused addresses never reach a resolver, so they fail at once.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(answers[i].ok, cases[i].ok) << cases[i].url;
        EXPECT_EQ(answers[i].body, cases[i].body) << cases[i].url;
        if (!cases[i].ok) {
            EXPECT_FALSE(answers[i].error.empty()) << cases[i].url;
        }
    }
    // Index 7 is the ftp address, counting from zero. Adding a case above it shifts this number.
    EXPECT_NE(answers[7].error.find("unsupported address"), std::string::npos);
    fs::remove_all(base);
}

TEST(WebClient, ChecksCertificates) {
    const fs::path dir = fs::temp_directory_path() / ("sol_tls_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
        key + "' -out '" + cert + "' 2>/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0);
    // The constructor loads both files, so they must have been written by now.
    httplib::SSLServer server(cert.c_str(), key.c_str());
    server.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/plain"); });
    Running running(server);

    WebClient client;
    WebResponse untrusted;
    client.Get(running.Url("https", "/"), [&](const WebResponse& r) { untrusted = r; });
    PollUntilDone(client);
    EXPECT_FALSE(untrusted.ok);
    EXPECT_FALSE(untrusted.error.empty());

    // A second client asks the same server, so the authority file is the one thing that differs.
    // The certificate is self-signed and thus serves as its own authority.
    WebClient pinned;
    pinned.SetCertificateAuthorities(cert);
    WebResponse trusted;
    pinned.Get(running.Url("https", "/"), [&](const WebResponse& r) { trusted = r; });
    PollUntilDone(pinned);
    EXPECT_TRUE(trusted.ok) << trusted.error;
    EXPECT_EQ(trusted.body, "secure");
    fs::remove_all(dir);
}

// A mail server on loopback that offers no STARTTLS and records every command it gets.
class PlainSmtpServer {
public:
    // The port is left at zero, so the system picks a free one and getsockname reads it back.
    // Listening starts before the thread does, so a client may connect before accept is reached.
    // The thread is started in the body, when mMutex and mCommands, declared after it, already
    // exist.
    PlainSmtpServer() {
        mListen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(mListen, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        socklen_t len = sizeof addr;
        getsockname(mListen, reinterpret_cast<sockaddr*>(&addr), &len);
        mPort = ntohs(addr.sin_port);
        listen(mListen, 1);
        mThread = std::thread([this] { Serve(); });
    }
    // The shutdown wakes a Serve still blocked in accept. One that already has a connection ends
    // at QUIT or when the peer closes, and join waits for that.
    ~PlainSmtpServer() {
        shutdown(mListen, SHUT_RDWR);
        close(mListen);
        mThread.join();
    }
    int Port() const { return mPort; }
    // Returns a copy taken under the lock, since the server thread may still be adding lines.
    std::string Commands() {
        std::lock_guard lock(mMutex);
        return mCommands;
    }

private:
    // Serves a single connection and then ends.
    void Serve() {
        int c = accept(mListen, nullptr, nullptr);
        if (c < 0) return;
        auto say = [&](const std::string& s) { (void)!write(c, s.data(), s.size()); };
        say("220 test ready\r\n");
        std::string buffer;
        char chunk[512];
        for (;;) {
            const ssize_t n = read(c, chunk, sizeof chunk);
            if (n <= 0) break;
            // TCP keeps no command boundaries, so the unfinished tail waits in the buffer: after
            // "EHLO x\r\nQU" the line "EHLO x" is handled and "QU" stays for the next read.
            buffer.append(chunk, static_cast<size_t>(n));
            size_t end;
            while ((end = buffer.find("\r\n")) != std::string::npos) {
                const std::string line = buffer.substr(0, end);
                buffer.erase(0, end + 2);
                {
                    // Recorded before the reply goes out, so once the client has its answer the
                    // command is already in the list. The inner block releases the lock before
                    // writing to the socket.
                    std::lock_guard lock(mMutex);
                    mCommands += line + "\n";
                }
                if (line.rfind("EHLO", 0) == 0) {
                    // A hyphen after the code means more lines follow, a space marks the last.
                    // AUTH is offered, so leaving the login out is the client's own decision.
                    say("250-test\r\n250 AUTH PLAIN LOGIN\r\n");  // no STARTTLS on offer
                } else if (line.rfind("QUIT", 0) == 0) {
                    say("221 bye\r\n");
                    close(c);
                    return;
                } else {
                    say("250 ok\r\n");
                }
            }
        }
        close(c);
    }
    int mListen = -1, mPort = 0;
    std::thread mThread;
    std::mutex mMutex;
    std::string mCommands;
};

TEST(WebClient, MailRefusesToLogInWithoutTls) {
    PlainSmtpServer server;
    WebClient client;
    MailSettings settings{"127.0.0.1", server.Port(), "player", "hunter2-secret", "game@example.com"};
    MailMessage message{{"support@example.com"}, "Feedback", "line one\nline two"};
    WebResponse answer;
    client.SendMail(settings, message, [&](const WebResponse& r) { answer = r; });
    PollUntilDone(client);
    EXPECT_FALSE(answer.ok);
    EXPECT_FALSE(answer.error.empty());
    // The error may be shown or logged, so it must not contain the password.
    EXPECT_EQ(answer.error.find("hunter2"), std::string::npos);
    const std::string commands = server.Commands();
    // Proves that the conversation took place; without it the two checks below would also pass if
    // the client had not connected at all.
    EXPECT_NE(commands.find("EHLO"), std::string::npos);
    EXPECT_EQ(commands.find("AUTH"), std::string::npos);
    EXPECT_EQ(commands.find("MAIL FROM"), std::string::npos);

    // The line break would smuggle a second recipient command into the conversation; in the
    // subject below, it would add a header.
    MailMessage injected{{"a@example.com\r\nRCPT TO:<b@example.com>"}, "x", "y"};
    EXPECT_THROW(client.SendMail(settings, injected, nullptr), ParseError);
    MailMessage badSubject{{"a@example.com"}, "hi\r\nBcc: c@example.com", "y"};
    EXPECT_THROW(client.SendMail(settings, badSubject, nullptr), ParseError);
}

// Binds to port zero to have the system choose, reads the number back and closes the socket so
// that another process can bind it.
int FreePort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    close(s);
    return ntohs(addr.sin_port);
}

// A file that does not exist gives an empty string, which the wait for the server's log relies on.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(WebClient, MailLogsInOnlyAfterStartTlsAndDelivers) {
    const fs::path dir = fs::temp_directory_path() / ("sol_mail_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path cert = dir / "cert.pem", key = dir / "key.pem", log = dir / "log.txt";
    MakeCertificate(cert, key);
    const int port = FreePort();
    const std::string script = std::string(SOL_TEST_SOURCE_DIR) + "/mail_server.py";
    const std::string portText = std::to_string(port);
    std::vector<std::string> args = {"/usr/bin/python3", script, cert.string(), key.string(), portText, log.string()};
    // These pointers refer into the strings of args, which must stay unchanged until the spawn.
    // The list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t server = 0;
    ASSERT_EQ(posix_spawn(&server, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    // Waits up to about 5 seconds, 500 looks 10 ms apart, for the server to write that it is
    // ready.
    for (int i = 0; i < 500 && ReadAll(log).find("ready") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_NE(ReadAll(log).find("ready"), std::string::npos);

    MailSettings settings{"127.0.0.1", port, "player", "hunter2-secret", "game@example.com"};
    // A line of one dot would end the data early: the text after it must still arrive.
    MailMessage message{{"support@example.com"}, "Feedback", "line one\n.\nline two"};
    // A certificate the client does not trust ends the send before any login.
    WebClient wary;
    WebResponse refused;
    // Preset to the opposite of what is expected, so the check fails if the callback does not run.
    refused.ok = true;
    wary.SendMail(settings, message, [&](const WebResponse& r) { refused = r; });
    PollUntilDone(wary);
    EXPECT_FALSE(refused.ok);
    // Must be read before the second client sends, because that one's login goes into the same
    // log.
    EXPECT_EQ(ReadAll(log).find("AUTH"), std::string::npos) << "no login over a link the client does not trust";

    WebClient client;
    client.SetCertificateAuthorities(cert);
    WebResponse answer;
    client.SendMail(settings, message, [&](const WebResponse& r) { answer = r; });
    PollUntilDone(client);
    kill(server, SIGTERM);
    // Waiting for the process to exit means the log is complete when read below and the folder is
    // no longer in use when removed.
    waitpid(server, nullptr, 0);

    EXPECT_TRUE(answer.ok) << answer.error;
    const std::string lines = ReadAll(log);
    EXPECT_NE(lines.find("AUTH tls=True user=player ok=True"), std::string::npos) << lines;
    EXPECT_NE(lines.find("MAIL tls=True from=game@example.com to=support@example.com"), std::string::npos) << lines;
    EXPECT_NE(lines.find("Subject: Feedback"), std::string::npos) << lines;
    // The log shows the message lines joined by bars. The lone dot is there as a line of its own
    // with the text after it, so it was escaped on the way and restored.
    EXPECT_NE(lines.find("line one|.|line two"), std::string::npos) << lines;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace sol
