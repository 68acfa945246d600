// The fetcher over TLS, against a server on 127.0.0.1 whose certificate comes from a test
// authority: trusted by this test process only, the address is fetched; a redirect from
// https to plain http is refused; a certificate from an authority nobody trusts is refused
// before any request is sent.
#include <QFile>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTest>
#include <gtest/gtest.h>
#include <deque>
#include <optional>
#include <string>

#include "platform_qt/QtHttpFetch.h"
#include "ui_update/LoopbackHttpServer.h"

namespace kel::test {
namespace {

// Client and server run on the same thread here, so nothing moves until Fetch spins the event
// loop. The fixture first adds the test authority to the process's default TLS configuration; each
// test then starts a server, scripts its raw answers and fetches. Tests judge both ends: the reply
// the fetcher hands back and the number of requests that got through the handshake. That count
// tells a refusal before sending from one made after an answer.
constexpr int kWaitMs = 10000;

// An unreadable file gives an empty array. The server then finds no certificate or key and never
// listens, so the tests stop at their Listening() assertion.
QByteArray TlsFile(const char* name) {
    QFile file(QStringLiteral(KELMORA_DATA_DIR "/tls/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Adds an authority to the trusted set of this process while it lives.
class TrustedAuthority {
public:
    // Before must be copied ahead of the change. Only configurations taken from the default
    // afterwards include the authority, so this object has to exist before a fetch starts.
    explicit TrustedAuthority(const QSslCertificate& authority) : Before(QSslConfiguration::defaultConfiguration()) {
        QSslConfiguration trusting = Before;
        trusting.addCaCertificate(authority);
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    // Puts the whole saved configuration back, so other changes made to the default in between go
    // too. Nested instances must end in reverse order.
    ~TrustedAuthority() { QSslConfiguration::setDefaultConfiguration(Before); }
    // A copy's destructor would withdraw the authority while the first object still lives.
    TrustedAuthority(const TrustedAuthority&) = delete;
    TrustedAuthority& operator=(const TrustedAuthority&) = delete;

private:
    QSslConfiguration Before;
};

// An HTTPS server on 127.0.0.1 answering each request with the next of its scripted raw
// answers (the last one repeats). It counts the requests that reached it and the
// connections whose handshake failed.
class TlsLoopbackServer {
public:
    TlsLoopbackServer(const char* certificateFile, const char* keyFile) {
        const QList<QSslCertificate> chain = QSslCertificate::fromData(TlsFile(certificateFile));
        // The key type must match the file: a key of another algorithm reads as null and the
        // server stays closed.
        const QSslKey key(TlsFile(keyFile), QSsl::Ec);
        if (chain.isEmpty() || key.isNull()) return;
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(chain.front());
        config.setPrivateKey(key);
        // The server asks the client for no certificate. The client's own check of the server is
        // unaffected.
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        Server.setSslConfiguration(config);
        Server.setHandshakeTimeout(kWaitMs);
        // This signal comes once the handshake is done, whereas newConnection would already fire
        // on the bare TCP connection.
        QObject::connect(&Server, &QSslServer::pendingConnectionAvailable, &Server, [this] { Accept(); });
        QObject::connect(&Server, &QSslServer::errorOccurred, &Server,
                         [this](QSslSocket*, QAbstractSocket::SocketError) { ++FailedHandshakes; });
        // Port 0 lets the system pick a free port, which Url() reads back, so Url() is useful only
        // while listening.
        Server.listen(QHostAddress::LocalHost, 0);
    }

    bool Listening() const { return Server.isListening(); }
    void Script(std::deque<QByteArray> answers) { Answers = std::move(answers); }
    std::string Url(const char* path = "/kelver.txt") const {
        return "https://127.0.0.1:" + std::to_string(Server.serverPort()) + path;
    }
    int Requests() const { return RequestCount; }
    int HandshakesFailed() const { return FailedHandshakes; }

private:
    void Accept() {
        while (QTcpSocket* socket = Server.nextPendingConnection()) {
            // The buffer outlives Accept(), since a request may arrive in several pieces. It is
            // freed with its socket.
            auto* request = new QByteArray;
            QObject::connect(socket, &QObject::destroyed, [request] { delete request; });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            const auto read = [this, socket, request] {
                *request += socket->readAll();
                // A blank line ends the request's header, and a GET has no body to wait for.
                if (!request->contains("\r\n\r\n")) return;
                request->clear();
                ++RequestCount;
                const QByteArray answer = Answers.empty() ? QByteArray() : Answers.front();
                // With a redirect and an answer scripted, the first request removes the redirect;
                // the second finds one entry left and keeps it for later requests.
                if (Answers.size() > 1) Answers.pop_front();
                socket->write(answer);
                // Closes only after the pending bytes are written, so the answer is not cut.
                socket->disconnectFromHost();
            };
            QObject::connect(socket, &QTcpSocket::readyRead, socket, read);
            // Data decrypted before readyRead was connected would raise no further signal, so it
            // is read at once.
            if (socket->bytesAvailable() > 0) read();
        }
    }

    QSslServer Server;
    std::deque<QByteArray> Answers;
    int RequestCount = 0;
    int FailedHandshakes = 0;
};

QByteArray Answer(const QByteArray& body) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}

QByteArray RedirectTo(const std::string& url) {
    return "HTTP/1.1 302 Found\r\nLocation: " + QByteArray::fromStdString(url) +
           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

std::optional<HttpReply> Fetch(const std::string& url) {
    qt::QtHttpFetch fetch;
    fetch.SetProxy(QNetworkProxy::NoProxy);
    std::optional<HttpReply> got;
    fetch.Get(url, kWaitMs, 1024, [&](const HttpReply& r) { got = r; });
    // The wait is 2 s longer than the fetch's time-out, so a time-out still arrives as a failed
    // reply. No value means that the callback never came.
    if (!QTest::qWaitFor([&] { return got.has_value(); }, kWaitMs + 2000)) return std::nullopt;
    return got;
}

class TlsFetch : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip or a failed assertion in SetUp keeps the test body from running.
        if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "Qt has no TLS backend on this system";
        const QList<QSslCertificate> authority = QSslCertificate::fromData(TlsFile("trusted-ca.pem"));
        ASSERT_EQ(authority.size(), 1) << "tests/data/tls/trusted-ca.pem";
        Trust.emplace(authority.front());
    }
    // Filled in SetUp once the certificate is read; its destruction with the fixture restores the
    // default configuration after each test.
    std::optional<TrustedAuthority> Trust;
};

TEST_F(TlsFetch, AServerCertifiedByATrustedAuthorityIsFetched) {
    TlsLoopbackServer server("trusted-server.pem", "trusted-server.key");
    ASSERT_TRUE(server.Listening());
    server.Script({Answer("1.3")});
    const auto got = Fetch(server.Url());
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->Ok);
    EXPECT_EQ(got->Body, "1.3");
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_EQ(server.HandshakesFailed(), 0);
}

// Redirects within https are followed; one to plain http is refused without a request
// going out over plain http.
TEST_F(TlsFetch, ARedirectFromHttpsToHttpIsRefused) {
    LoopbackHttpServer plain;
    ASSERT_TRUE(plain.Listening());
    // The plain server would give a good answer, so a redirect wrongly followed would show as Ok
    // with a body.
    plain.Serve("1.3");
    struct Case {
        const char* Name;
        bool ToPlain;
        bool Ok;
        int TlsRequests;
    };
    const Case cases[] = {
        {"to https", false, true, 2},
        {"to http", true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new server for each case starts the request count at zero. Followed, the redirect
        // makes two TLS requests; refused, only the first.
        TlsLoopbackServer server("trusted-server.pem", "trusted-server.key");
        ASSERT_TRUE(server.Listening());
        const std::string next = c.ToPlain ? plain.Url() : server.Url("/moved/kelver.txt");
        server.Script({RedirectTo(next), Answer("1.3")});
        const auto got = Fetch(server.Url());
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->Ok, c.Ok);
        EXPECT_EQ(got->Body, c.Ok ? "1.3" : "");
        EXPECT_EQ(server.Requests(), c.TlsRequests);
    }
    EXPECT_EQ(plain.Requests(), 0);
}

TEST_F(TlsFetch, ACertificateFromAnUntrustedAuthorityIsRefused) {
    TlsLoopbackServer server("stranger-server.pem", "stranger-server.key");
    // Without this check, missing certificate files would also give a failed reply and no
    // requests, and the test would pass for the wrong reason.
    ASSERT_TRUE(server.Listening());
    server.Script({Answer("1.3")});
    const auto got = Fetch(server.Url());
    // The refusal must be reported through the callback, not end in silence.
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->Ok);
    EXPECT_EQ(got->Body, "");
    EXPECT_EQ(server.Requests(), 0) << "no request is sent to a server that is not trusted";
}

} // namespace
} // namespace kel::test
