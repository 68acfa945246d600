/*
 * Fetches a URL with a single HTTP/1.1 GET over a plain or TLS socket and hands the outcome to a
 * callback. Get creates a Transfer, which opens a connection, sends the request and feeds the
 * arriving bytes to a state machine whose Phase says what the next byte belongs to. A redirect
 * starts the machine again on a new connection, under the same deadline. Success, failure,
 * time-out and a full body all meet in Finish, which runs once, queues the callback and schedules
 * the transfer's deletion.
 */
#include "platform_qt/QtHttpFetch.h"

#include <QPointer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <algorithm>

namespace kel::qt {

namespace {

// Bytes taken from the socket at a time; Qt's own buffer holds no more than a few of these.
constexpr qint64 ReadPiece = 4096;
constexpr qint64 SocketBuffer = 16 * 1024;

// Other 3xx codes are not followed: their answer is read like any other and ends with Ok false,
// since Finish wants a 2xx status.
bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One GET, from the connection to the callback. It reads what the server sends piece by
// piece through a small parser, so nothing the server sends is kept beyond the limits.
class Transfer final : public QObject {
public:
    Transfer(QtHttpFetch& owner, const QNetworkProxy& proxy, const QtHttpFetch::Limits& limits,
             std::size_t maxBytes, HttpFetch::Callback done)
        : QObject(&owner), Owner(owner), Proxy(proxy), Limit(limits), MaxBytes(maxBytes), Done(std::move(done)) {
        Deadline.setSingleShot(true);
        connect(&Deadline, &QTimer::timeout, this, [this] { Finish(false); });
    }
    // A transfer destroyed together with its fetcher may not have passed through Finish, so its
    // socket is cut off here as well.
    ~Transfer() override { DropSocket(); }

    bool Finished() const { return Over; }

    void Start(const QUrl& url, int timeoutMs) {
        // One time-out for everything, redirects included.
        Deadline.start(std::max(0, timeoutMs));
        Open(url);
    }

private:
    // A chunked body cycles through ChunkSize, ChunkData and ChunkEnd until a chunk of size zero;
    // any other body stays in Body until its length, the cap or the close ends it.
    enum class Stage { StatusLine, Headers, Body, ChunkSize, ChunkData, ChunkEnd };

    // Used for the first address and for each redirect, so a redirect target passes the same
    // checks on scheme and host.
    void Open(const QUrl& url) {
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https")) {
            Fail();
            return;
        }
        Current = url;
        // Raised before the old socket goes, so that ReadSome and Feed, which may be running
        // further up the stack, see that their bytes belong to an earlier connection and stop.
        ++Connection;
        ResetAnswer();
        DropSocket();
        const bool tls = scheme == "https";
        if (tls && !QSslSocket::supportsSsl()) {
            Fail();
            return;
        }
        QTcpSocket* socket = tls ? new QSslSocket(this) : new QTcpSocket(this);
        Socket = socket;
        socket->setProxy(Proxy);
        socket->setReadBufferSize(SocketBuffer);
        connect(socket, &QTcpSocket::readyRead, this, [this] { ReadSome(); });
        connect(socket, &QTcpSocket::disconnected, this, [this] { Ended(); });
        connect(socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
            // A server that closes the connection is not an error in itself: Ended decides from
            // the phase whether the answer was complete.
            if (e == QAbstractSocket::RemoteHostClosedError) Ended();
            else Fail();
        });
        const quint16 port = static_cast<quint16>(url.port(tls ? 443 : 80));
        if (tls) {
            auto* secure = static_cast<QSslSocket*>(socket);
            // The request waits for the encrypted signal, not connected, which comes before the
            // TLS handshake is done.
            connect(secure, &QSslSocket::encrypted, this, [this] { SendRequest(); });
            secure->connectToHostEncrypted(url.host(), port);
        } else {
            connect(socket, &QTcpSocket::connected, this, [this] { SendRequest(); });
            socket->connectToHost(url.host(), port);
        }
    }

    void SendRequest() {
        if (Over || !Socket) return;
        QByteArray target = Current.path(QUrl::FullyEncoded).toLatin1();
        if (target.isEmpty()) target = "/";
        if (Current.hasQuery()) target += "?" + Current.query(QUrl::FullyEncoded).toLatin1();
        QByteArray host = Current.host(QUrl::FullyEncoded).toLatin1();
        if (Current.port() != -1) host += ":" + QByteArray::number(Current.port());
        Socket->write("GET " + target + " HTTP/1.1\r\nHost: " + host +
                      "\r\nUser-Agent: Kelmora\r\nAccept: */*\r\nAccept-Encoding: identity\r\n"
                      "Connection: close\r\n\r\n");
    }

    // The size counters restart for each connection, so the limits hold for each answer by itself.
    // Redirects and the deadline are left alone because they span the whole transfer.
    void ResetAnswer() {
        Phase = Stage::StatusLine;
        Line.clear();
        HeadBytes = 0;
        HeaderLines = 0;
        ReadInAll = 0;
        Status = 0;
        ContentLength = -1;
        Chunked = false;
        Location.clear();
        ChunkLeft = 0;
        Body.clear();
        BodyReceived = 0;
        Truncated = false;
    }

    void ReadSome() {
        char piece[ReadPiece];
        const int connection = Connection;
        while (!Over && connection == Connection && Socket && Socket->bytesAvailable() > 0) {
            const qint64 n = Socket->read(piece, sizeof piece);
            if (n <= 0) break;
            // The whole answer: its head, the body up to the cap and the chunk framing.
            ReadInAll += static_cast<std::size_t>(n);
            if (ReadInAll > Limit.MaxHeadBytes + MaxBytes + 2 * Limit.MaxLineBytes + 16 * 1024) {
                Fail();
                return;
            }
            Feed(piece, static_cast<std::size_t>(n));
        }
    }

    void Feed(const char* data, std::size_t n) {
        std::size_t i = 0;
        // A redirect opens a new connection: the rest of the old answer is not read.
        const int connection = Connection;
        while (i < n && !Over && connection == Connection) {
            if (Phase == Stage::Body || Phase == Stage::ChunkData) {
                std::size_t take = n - i;
                if (Phase == Stage::ChunkData) take = std::min<std::size_t>(take, static_cast<std::size_t>(ChunkLeft));
                else if (ContentLength >= 0)
                    take = std::min<std::size_t>(take, static_cast<std::size_t>(ContentLength) - Kept());
                Keep(data + i, take);
                i += take;
                // Keep finishes the transfer itself when the body passes the cap.
                if (Over) return;
                if (Phase == Stage::ChunkData) {
                    ChunkLeft -= static_cast<qint64>(take);
                    if (ChunkLeft == 0) Phase = Stage::ChunkEnd;
                } else if (ContentLength >= 0 && Kept() >= static_cast<std::size_t>(ContentLength)) {
                    Finish(true);
                }
                continue;
            }
            const char c = data[i++];
            if (Phase == Stage::StatusLine || Phase == Stage::Headers) {
                // Line ends count too. Chunk size lines are not part of the head; they are held
                // only by the line limit and the total in ReadSome.
                if (++HeadBytes > Limit.MaxHeadBytes) {
                    Fail();
                    return;
                }
            }
            if (c != '\n') {
                if (static_cast<std::size_t>(Line.size()) >= Limit.MaxLineBytes) {
                    Fail();
                    return;
                }
                Line += c;
                continue;
            }
            // A bare line feed ends a line as well as CR LF does. The CR has counted towards the
            // line limit by then.
            if (Line.endsWith('\r')) Line.chop(1);
            // Copied out and cleared first, because TakeLine can open a redirect, which resets
            // Line.
            const QByteArray line = Line;
            Line.clear();
            TakeLine(line);
        }
    }

    // What the body holds so far, counting the bytes beyond the cap that were dropped.
    std::size_t Kept() const { return BodyReceived; }

    // Room is left for one byte beyond the cap, to tell a body that just fits from one that is
    // cut. With a cap of 5, 3 bytes held and 4 arriving, 3 are appended, the 6 are trimmed to 5
    // and Truncated is set; a body of exactly 5 bytes is not marked.
    void Keep(const char* data, std::size_t n) {
        BodyReceived += n;
        const std::size_t room = MaxBytes + 1 > static_cast<std::size_t>(Body.size())
                                     ? MaxBytes + 1 - static_cast<std::size_t>(Body.size())
                                     : 0;
        Body.append(data, static_cast<qsizetype>(std::min(n, room)));
        if (static_cast<std::size_t>(Body.size()) > MaxBytes) {
            Body.truncate(static_cast<qsizetype>(MaxBytes));
            Truncated = true;
            // A cut body still counts as complete; the caller learns of the cut from the reply's
            // Truncated.
            Finish(true);
        }
    }

    void TakeLine(const QByteArray& line) {
        switch (Phase) {
        case Stage::StatusLine: {
            // "HTTP/1.x NNN reason"
            const QList<QByteArray> parts = line.split(' ');
            bool number = false;
            Status = parts.size() >= 2 ? parts[1].toInt(&number) : 0;
            if (!line.startsWith("HTTP/1.") || !number || Status < 100 || Status > 599) {
                Fail();
                return;
            }
            Phase = Stage::Headers;
            return;
        }
        case Stage::Headers:
            if (line.isEmpty()) {
                HeadEnded();
                return;
            }
            if (++HeaderLines > Limit.MaxHeaderLines) {
                Fail();
                return;
            }
            Header(line);
            return;
        case Stage::ChunkSize: {
            bool number = false;
            // Anything after a semicolon is a chunk extension and is dropped: "1a;x=1" gives 1a,
            // which is 26 bytes.
            const QByteArray size = line.split(';').front().trimmed();
            const qint64 n = size.toLongLong(&number, 16);
            if (!number || n < 0 || size.size() > 15) {
                Fail();
                return;
            }
            // The zero chunk ends the body; trailer lines after it are not read.
            if (n == 0) {
                Finish(true);
                return;
            }
            ChunkLeft = n;
            Phase = Stage::ChunkData;
            return;
        }
        case Stage::ChunkEnd:
            // The line end that follows the chunk's data shows up as an empty line; anything else
            // means the sizes and the data are out of step.
            if (!line.isEmpty()) {
                Fail();
                return;
            }
            Phase = Stage::ChunkSize;
            return;
        case Stage::Body:
        case Stage::ChunkData:
            return;
        }
    }

    // Names are compared in lower case. When a header is repeated, the last one counts.
    void Header(const QByteArray& line) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) return;  // a folded or broken line: counted, not used
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            bool number = false;
            const qint64 n = value.toLongLong(&number);
            if (!number || n < 0) {
                Fail();
                return;
            }
            ContentLength = n;
        } else if (name == "transfer-encoding") {
            Chunked = value.toLower().contains("chunked");
        } else if (name == "location") {
            Location = value;
        }
    }

    void HeadEnded() {
        if (Status >= 100 && Status < 200) {  // an interim answer: the real one follows
            Phase = Stage::StatusLine;
            // HeadBytes and HeaderLines are not reset, so a run of interim answers still meets the
            // head limits.
            Status = 0;
            return;
        }
        if (IsRedirect(Status) && !Location.isEmpty()) {
            // Location may be relative, so it is resolved against the current address. This
            // happens before Open, which clears Location.
            const QUrl next = Current.resolved(QUrl::fromEncoded(Location));
            const bool lessSafe = Current.scheme().toLower() == "https" && next.scheme().toLower() != "https";
            // With a limit of 3, the third redirect is followed and the fourth fails. A step from
            // https down to http fails at once.
            if (Redirects >= Limit.MaxRedirects || lessSafe) {
                Fail();
                return;
            }
            ++Redirects;
            Open(next);
            return;
        }
        if (Chunked) {
            Phase = Stage::ChunkSize;
            // Chunk framing takes precedence over a stated length, which would otherwise still be
            // in force.
            ContentLength = -1;
            return;
        }
        Phase = Stage::Body;
        // No body byte will come to trigger the finish in Feed, so an empty body ends here.
        if (ContentLength == 0) Finish(true);
    }

    // The server closed the connection.
    void Ended() {
        if (Over) return;
        // Bytes that arrived with the close may still be in the socket's buffer and can complete
        // the answer.
        ReadSome();
        if (Over) return;
        // Only a body without a length may end with the connection.
        Finish(Phase == Stage::Body && ContentLength < 0);
    }

    void Fail() { Finish(false); }

    void Finish(bool complete) {
        if (Over) return;
        // Set before anything else, so that later calls return at once and the reading loops stop.
        Over = true;
        Deadline.stop();
        DropSocket();
        HttpReply result;
        result.Ok = complete && Status >= 200 && Status < 300;
        result.Truncated = result.Ok && Truncated;
        if (result.Ok) result.Body = Body.toStdString();
        // Call back from the event loop, outside the socket's signal: the callback may
        // open a modal question. Nothing is called once the fetcher is gone.
        HttpFetch::Callback done = std::move(Done);
        QTimer::singleShot(0, &Owner, [done, result] {
            if (done) done(result);
        });
        deleteLater();
    }

    void DropSocket() {
        if (!Socket) return;
        QTcpSocket* socket = Socket;
        Socket = nullptr;
        // Disconnected before the abort, whose own disconnected signal would otherwise reach
        // Ended. Deletion is deferred because this often runs inside one of the socket's signals.
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }

    QtHttpFetch& Owner;
    QNetworkProxy Proxy;
    QtHttpFetch::Limits Limit;
    std::size_t MaxBytes;
    HttpFetch::Callback Done;
    QTimer Deadline{this};
    QPointer<QTcpSocket> Socket;
    QUrl Current;
    int Redirects = 0;
    int Connection = 0;
    bool Over = false;

    Stage Phase = Stage::StatusLine;
    QByteArray Line;
    std::size_t HeadBytes = 0;
    int HeaderLines = 0;
    std::size_t ReadInAll = 0;
    int Status = 0;
    // -1 means no length was given, or that chunk framing replaced it.
    qint64 ContentLength = -1;
    bool Chunked = false;
    QByteArray Location;
    qint64 ChunkLeft = 0;
    QByteArray Body;
    // Can run ahead of Body.size(), which stops at the cap.
    std::size_t BodyReceived = 0;
    bool Truncated = false;
};

} // namespace

QtHttpFetch::QtHttpFetch(QObject* parent) : QObject(parent) {}

// The transfers are children: destroyed with the fetcher, their connections dropped and
// their callbacks (queued on the fetcher) never run.
QtHttpFetch::~QtHttpFetch() = default;

int QtHttpFetch::Running() const {
    int running = 0;
    // Finished transfers remain children until their deferred deletion, hence the check on
    // Finished.
    for (const QObject* child : children())
        if (const auto* t = dynamic_cast<const Transfer*>(child); t && !t->Finished()) ++running;
    return running;
}

void QtHttpFetch::Get(const std::string& url, int timeoutMs, std::size_t maxBytes, Callback done) {
    // The transfer belongs to the fetcher and deletes itself after finishing. Even an address
    // refused at once is reported later, from the event loop, never from within Get.
    auto* transfer = new Transfer(*this, Proxy, Limit, maxBytes, std::move(done));
    transfer->Start(QUrl(QString::fromStdString(url)), timeoutMs);
}

} // namespace kel::qt
