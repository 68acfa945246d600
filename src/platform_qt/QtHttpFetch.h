#pragma once
#include <QNetworkProxy>
#include <QObject>
#include <cstddef>

#include "platform/HttpFetch.h"

namespace kel::qt {

// HTTP GET on the interface thread over a socket of its own (TLS for https), bounded in
// every way a server could stretch it: one time-out for the whole exchange, after which
// the connection is dropped at once; a cap on the bytes read in all, on the size of the
// status line and headers together, on the number of header lines and on the length of
// one line. Up to a few redirects are followed, never from https to plain http. Replies
// still running when the fetcher is destroyed are dropped without calling back.
class QtHttpFetch final : public QObject, public HttpFetch {
public:
    struct Limits {
        std::size_t MaxHeadBytes = 16 * 1024;  // status line and headers of one answer
        int MaxHeaderLines = 64;
        std::size_t MaxLineBytes = 4096;       // one header or chunk-size line
        int MaxRedirects = 3;
    };

    explicit QtHttpFetch(QObject* parent = nullptr);
    ~QtHttpFetch() override;
    void Get(const std::string& url, int timeoutMs, std::size_t maxBytes, Callback done) override;

    // The proxy the connections go through (the application's default at first).
    void SetProxy(const QNetworkProxy& proxy) { Proxy = proxy; }
    // Transfers still holding a connection.
    int Running() const;

private:
    QNetworkProxy Proxy{QNetworkProxy::DefaultProxy};
    Limits Limit;
};

} // namespace kel::qt
