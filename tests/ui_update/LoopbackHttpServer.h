#pragma once
// A tiny HTTP server on 127.0.0.1 for the update check's tests. Each request is
// answered from a script of replies (the last one repeats); a "silent" reply
// accepts the request and never answers. Hostile replies keep sending (a flood of
// headers, one endless header line, an endless body, or a slow trickle) until the
// client drops the connection or a bound is reached; the server records how much it
// sent and whether the client hung up.

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <deque>
#include <string>

namespace kel::test {

class LoopbackHttpServer {
public:
    enum class Hostile {
        None,
        HeaderFlood,     // "HTTP/1.1 200 OK" and header lines without end
        EndlessLine,     // one header line that never ends
        EndlessBody,     // a body without a length that never ends
        Trickle,         // a whole answer, one byte at a time, slowly
    };
    struct Reply {
        Reply() = default;
        Reply(int status, QByteArray body, bool silent = false)
            : Status(status), Body(std::move(body)), Silent(silent) {}
        int Status = 200;
        QByteArray Body;
        bool Silent = false;
        int DelayMs = 0;  // waits this long before answering
        Hostile How = Hostile::None;
        QByteArray Raw;   // when given, sent as it is in place of an answer built here
    };
    // Hostile replies stop on their own after this much (the client should hang up long before).
    static constexpr qint64 HostileByteBound = 64 * 1024 * 1024;
    static constexpr int TrickleStepMs = 50;
    static constexpr int TrickleSteps = 400;  // 20 s at most

    LoopbackHttpServer() {
        Server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&Server, &QTcpServer::newConnection, &Server, [this] { Accept(); });
    }

    void Script(std::deque<Reply> replies) { Replies = std::move(replies); }
    void Serve(const QByteArray& body, int status = 200) { Replies = {{status, body, false}}; }
    void StaySilent() { Replies = {{200, {}, true}}; }
    void SendRaw(const QByteArray& bytes) {
        Reply r;
        r.Raw = bytes;
        Replies = {r};
    }
    void Attack(Hostile how) {
        Reply r;
        r.How = how;
        Replies = {r};
    }

    bool Listening() const { return Server.isListening(); }
    std::string Url(const char* path = "/kelver.txt") const {
        return "http://127.0.0.1:" + std::to_string(Server.serverPort()) + path;
    }
    int Requests() const { return RequestCount; }
    // Bytes written to clients, and whether a client closed its connection while the
    // server was still sending.
    qint64 BytesSent() const { return Sent; }
    bool ClientHungUp() const { return HungUp; }

private:
    void Accept() {
        while (QTcpSocket* socket = Server.nextPendingConnection()) {
            auto* request = new QByteArray;
            QObject::connect(socket, &QObject::destroyed, [request] { delete request; });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                *request += socket->readAll();
                if (!request->contains("\r\n\r\n")) return;
                request->clear();
                ++RequestCount;
                Reply reply = Replies.empty() ? Reply{} : Replies.front();
                if (Replies.size() > 1) Replies.pop_front();
                if (reply.Silent) return;
                if (reply.DelayMs > 0) QTimer::singleShot(reply.DelayMs, socket, [this, socket, reply] { Answer(*socket, reply); });
                else Answer(*socket, reply);
            });
        }
    }

    void Answer(QTcpSocket& socket, const Reply& reply) {
        if (reply.How != Hostile::None) {
            Harass(socket, reply.How);
            return;
        }
        if (!reply.Raw.isEmpty()) {
            Sent += socket.write(reply.Raw);
            socket.disconnectFromHost();
            return;
        }
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.Status) + " Status\r\n" +
                          "Content-Type: text/plain\r\n" +
                          "Content-Length: " + QByteArray::number(reply.Body.size()) + "\r\n" +
                          "Connection: close\r\n\r\n";
        Sent += socket.write(head + reply.Body);
        socket.disconnectFromHost();
    }

    // Sends without end, a little ahead of what the client takes, until it hangs up.
    void Harass(QTcpSocket& socket, Hostile how) {
        auto* timer = new QTimer(&socket);
        auto* step = new int(0);
        QObject::connect(timer, &QObject::destroyed, [step] { delete step; });
        QObject::connect(&socket, &QTcpSocket::disconnected, timer, [this, timer] {
            HungUp = true;
            timer->stop();
        });
        QByteArray opening = "HTTP/1.1 200 OK\r\n";
        if (how == Hostile::EndlessLine) opening += "X-Endless: ";
        if (how == Hostile::EndlessBody) opening += "Content-Type: text/plain\r\nConnection: close\r\n\r\n";
        const QByteArray trickled = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + QByteArray(100000, '1');
        if (how != Hostile::Trickle) Sent += socket.write(opening);
        QObject::connect(timer, &QTimer::timeout, &socket, [this, &socket, timer, step, how, trickled] {
            if (socket.state() != QAbstractSocket::ConnectedState) {
                timer->stop();
                return;
            }
            ++*step;
            if (how == Hostile::Trickle) {
                if (*step > TrickleSteps) timer->stop();
                else Sent += socket.write(trickled.mid(*step - 1, 1));
                return;
            }
            if (Sent > HostileByteBound) {
                timer->stop();
                return;
            }
            if (socket.bytesToWrite() > 256 * 1024) return;  // the client is not reading
            QByteArray piece;
            while (piece.size() < 64 * 1024) {
                if (how == Hostile::HeaderFlood) piece += "X-Flood-" + QByteArray::number(*step) + ": a\r\n";
                else piece += QByteArray(1024, how == Hostile::EndlessBody ? '1' : 'a');
            }
            Sent += socket.write(piece);
        });
        timer->start(how == Hostile::Trickle ? TrickleStepMs : 1);
    }

    QTcpServer Server;
    std::deque<Reply> Replies;
    int RequestCount = 0;
    qint64 Sent = 0;
    bool HungUp = false;
};

} // namespace kel::test
