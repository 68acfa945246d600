#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace kel {

// What a GET brought back.
struct HttpReply {
    // True when the server answered with a success status; false for no connection,
    // a refused connection, a time-out or an error status.
    bool Ok = false;
    // The body, at most the size cap given to Get.
    std::string Body;
    // True when the body went on beyond the size cap; Body then holds its start only.
    bool Truncated = false;
};

// Asynchronous HTTP GET. Get returns at once; the callback runs later on the
// caller's thread, exactly once, unless the fetcher is destroyed first.
class HttpFetch {
public:
    using Callback = std::function<void(const HttpReply&)>;
    virtual ~HttpFetch() = default;
    // Fetches url, giving up after timeoutMs milliseconds in all and reading at
    // most maxBytes bytes of the body.
    virtual void Get(const std::string& url, int timeoutMs, std::size_t maxBytes, Callback done) = 0;
};

} // namespace kel
