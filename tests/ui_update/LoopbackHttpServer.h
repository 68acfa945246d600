#pragma once
// A tiny HTTP server on 127.0.0.1 for the update check's tests. Each request is
// answered from a script of replies (the last one repeats); a "silent" reply
// accepts the request and never answers.

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <deque>
#include <string>

namespace kel::test {

class LoopbackHttpServer {
public:
    struct Reply {
        int Status = 200;
        QByteArray Body;
        bool Silent = false;
    };

    LoopbackHttpServer() {
        Server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&Server, &QTcpServer::newConnection, &Server, [this] { Accept(); });
    }

    void Script(std::deque<Reply> replies) { Replies = std::move(replies); }
    void Serve(const QByteArray& body, int status = 200) { Replies = {{status, body, false}}; }
    void StaySilent() { Replies = {{200, {}, true}}; }

    bool Listening() const { return Server.isListening(); }
    std::string Url(const char* path = "/kelver.txt") const {
        return "http://127.0.0.1:" + std::to_string(Server.serverPort()) + path;
    }
    int Requests() const { return RequestCount; }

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
                Answer(*socket);
            });
        }
    }

    void Answer(QTcpSocket& socket) {
        ++RequestCount;
        Reply reply = Replies.empty() ? Reply{} : Replies.front();
        if (Replies.size() > 1) Replies.pop_front();
        if (reply.Silent) return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.Status) + " Status\r\n" +
                          "Content-Type: text/plain\r\n" +
                          "Content-Length: " + QByteArray::number(reply.Body.size()) + "\r\n" +
                          "Connection: close\r\n\r\n";
        socket.write(head + reply.Body);
        socket.disconnectFromHost();
    }

    QTcpServer Server;
    std::deque<Reply> Replies;
    int RequestCount = 0;
};

} // namespace kel::test
