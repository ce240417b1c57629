#include "platform/io/HttpLoader.h"

#include "platform/io/TransferErrorEvent.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace platform {

namespace {
QString decodeBody(const QByteArray& body, const QString& contentType)
{
    static const QRegularExpression charsetPattern(QStringLiteral("charset\\s*=\\s*\"?([A-Za-z0-9._:-]+)"),
                                                   QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = charsetPattern.match(contentType);
    if (m.hasMatch()) {
        QStringDecoder decode(m.captured(1).toLatin1().constData());
        if (decode.isValid())
            return decode(body);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    return utf8(body);
}
} // namespace

HttpLoader::HttpLoader(double timeoutMs, qint64 maxBytes) : timeoutMs_(timeoutMs), maxBytes_(maxBytes) {}

HttpLoader::~HttpLoader() = default;

void HttpLoader::load(const HttpRequest& request)
{
    transfer_.start(
        request, timeoutMs_, maxBytes_,
        [this](const QByteArray& body, const QString& contentType) {
            bytes_ = body;
            data_ = decodeBody(body, contentType);
            Event event(Event::COMPLETE);
            deliver(event);
        },
        [this](Transfer::Failure failure, const QString& text) {
            TransferErrorEvent event(failure == Transfer::Failure::Security ? TransferErrorEvent::SECURITY_ERROR
                                                                            : TransferErrorEvent::IO_ERROR,
                                     text);
            deliver(event);
        });
}

void HttpLoader::close()
{
    transfer_.close();
}

void HttpLoader::deliver(Event& event)
{
    // The last act: a listener may destroy this loader.
    dispatchEvent(event);
}

} // namespace platform
