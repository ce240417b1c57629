#pragma once

#include <QString>

namespace platform {

// What an HTTP transfer asks for: a GET or a HEAD of an http or https address.
struct HttpRequest {
    enum class Method { Get, Head };

    QString url;
    Method method = Method::Get;
};

} // namespace platform
