#include "platform_qt/QtHttpFetch.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace kel::qt {

namespace {

// What one reply has gathered so far.
struct Transfer {
    HttpFetch::Callback Done;
    std::size_t MaxBytes = 0;
    QByteArray Body;
    bool Truncated = false;
    bool TimedOut = false;
    bool Finished = false;
};

bool IsSuccessStatus(const QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) return false;
    const int code = status.toInt();
    return code >= 200 && code < 300;
}

} // namespace

QtHttpFetch::QtHttpFetch(QObject* parent) : QObject(parent) {}

QtHttpFetch::~QtHttpFetch() {
    // Replies are children of the manager; make sure none of them calls back
    // into a caller that may be gone by now.
    const auto replies = Network.findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : replies) {
        reply->disconnect(this);
        reply->abort();
    }
}

void QtHttpFetch::Get(const std::string& url, int timeoutMs, std::size_t maxBytes, Callback done) {
    auto transfer = std::make_shared<Transfer>();
    transfer->Done = std::move(done);
    transfer->MaxBytes = maxBytes;

    QNetworkRequest request(QUrl(QString::fromStdString(url)));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = Network.get(request);
    // Never keep more than the cap plus one byte in the reply's own buffer.
    reply->setReadBufferSize(static_cast<qint64>(maxBytes) + 1);

    // One time-out for the whole transfer, connection included.
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [transfer, reply] {
        transfer->TimedOut = true;
        reply->abort();
    });
    timer->start(timeoutMs);

    connect(reply, &QNetworkReply::readyRead, this, [transfer, reply] {
        if (transfer->Truncated) return;
        const qint64 room = static_cast<qint64>(transfer->MaxBytes) + 1 - transfer->Body.size();
        transfer->Body += reply->read(room);
        if (static_cast<std::size_t>(transfer->Body.size()) > transfer->MaxBytes) {
            transfer->Body.truncate(static_cast<qsizetype>(transfer->MaxBytes));
            transfer->Truncated = true;
            reply->abort();
        }
    });

    connect(reply, &QNetworkReply::finished, this, [this, transfer, reply, timer] {
        if (transfer->Finished) return;
        transfer->Finished = true;
        timer->stop();
        if (!transfer->Truncated && !transfer->TimedOut) {
            const qint64 room = static_cast<qint64>(transfer->MaxBytes) + 1 - transfer->Body.size();
            if (room > 0) transfer->Body += reply->read(room);
            if (static_cast<std::size_t>(transfer->Body.size()) > transfer->MaxBytes) {
                transfer->Body.truncate(static_cast<qsizetype>(transfer->MaxBytes));
                transfer->Truncated = true;
            }
        }
        HttpReply result;
        result.Truncated = transfer->Truncated;
        // A body cut at the cap still came from a server that answered.
        result.Ok = !transfer->TimedOut && IsSuccessStatus(*reply) &&
                    (transfer->Truncated || reply->error() == QNetworkReply::NoError);
        if (result.Ok) result.Body = transfer->Body.toStdString();
        reply->deleteLater();
        // Call back from the event loop, outside the reply's signal: the callback
        // may open a modal question.
        QTimer::singleShot(0, this, [transfer, result] {
            if (transfer->Done) transfer->Done(result);
        });
    });
}

} // namespace kel::qt
