#pragma once

#include "toolkit/data/WebService.h"

#include <functional>
#include <optional>

namespace app {

// Fetches the ISS element set from the orbit-element service. Of a reply the
// first line beginning "1 " and the next line beginning "2 " are taken (a name
// line before them, as in the common three-line form, is dropped); a reply
// without such a pair has its line breaks removed (CR LF, then CR, then LF).
// When the result is a
// valid ISS element set (isElementSet) it is handed to the store (the
// settings store keeps it) and "complete" is sent. Anything else - a short
// text, an error page served with 200, another satellite, a wrong checksum -
// sends "error" with status "Invalid element set" and stores nothing, like a
// failed request.
//
// The service asks at most once per MIN_REQUEST_INTERVAL_MS (the public
// element-set services block clients that ask more often): a start within that
// time of the last request sends nothing and answers "complete" from the event
// loop, the stored set standing for a fresh one; a start while a request is
// out waits for that request's outcome. The instant of the last request that
// brought a set is also written to the requestTime given (the settings store
// keeps it beside the set, so the limit holds across starts of the app; a start
// that found no service writes nothing). A kept instant later than now (the
// clock was set back) does not hold the service.
class TleService : public toolkit::WebService {
public:
    static constexpr double MIN_REQUEST_INTERVAL_MS = 2.0 * 60 * 60 * 1000;
    using Store = std::function<void(const QString& elementSet)>;
    // Where the instant of the last request is kept, ms since 1970 UTC (0: none).
    struct RequestTime {
        std::function<double()> read;
        std::function<void(double ms)> write;
    };

    inline static const QString INVALID_STATUS = QStringLiteral("Invalid element set");
    inline static const QString ISS_CATALOGUE_NUMBER = QStringLiteral("25544");
    static constexpr int LINE_LENGTH = 69;
    static constexpr int ELEMENT_SET_LENGTH = 2 * LINE_LENGTH;
    // A longer reply is a failed request.
    static constexpr qint64 MAX_REPLY_BYTES = 64 * 1024;

    // A GET of the url with the default time-out of 5000 ms.
    TleService(const QString& url, Store store, RequestTime requestTime = {});

    // Asks for a fresh element set, or answers as described above. (It stands in for the
    // base's start: callers hold the service as a TleService.)
    void startRequest();
    // Whether the last start sent nothing (the stored set answered).
    bool answeredFromStore() const { return answeredFromStore_; }

    // The last reply without its line breaks.
    const QString& tle() const { return tle_; }

    static QString removeLineBreaks(const QString& text);
    // The two element lines of a reply joined, as described above.
    static QString elementLines(const QString& text);
    // True for the two lines of the ISS's element set joined without a
    // separator: 138 characters, lines beginning "1 " and "2 ", catalogue
    // number 25544 on both, and both lines' checksums (column 69: the sum of
    // the digits of columns 1 to 68, each "-" counting 1, modulo 10) right.
    static bool isElementSet(const QString& text);

protected:
    void onRequestSuccess() override;

private:
    Store store_;
    QString tle_;
    RequestTime requestTime_;
    double lastSentMs_ = 0.0; // ms since 1970 of the last request this service sent
    bool answeredFromStore_ = false;
};

} // namespace app
