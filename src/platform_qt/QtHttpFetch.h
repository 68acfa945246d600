#pragma once
#include <QNetworkAccessManager>
#include <QObject>

#include "platform/HttpFetch.h"

namespace kel::qt {

// HTTP GET through QNetworkAccessManager on the interface thread. Replies still
// running when the fetcher is destroyed are dropped without calling back.
class QtHttpFetch final : public QObject, public HttpFetch {
public:
    explicit QtHttpFetch(QObject* parent = nullptr);
    ~QtHttpFetch() override;
    void Get(const std::string& url, int timeoutMs, std::size_t maxBytes, Callback done) override;
    QNetworkAccessManager& Manager() { return Network; }

private:
    QNetworkAccessManager Network;
};

} // namespace kel::qt
