#pragma once

#include "platform/io/XmlElement.h"

#include <QByteArray>
#include <QString>

namespace platform {

// The result of parsing XML text: the root element, or a failure with its
// text. Parsing never throws. Comments, processing instructions, the
// document type and whitespace-only text are not kept; no entity is
// expanded except the five predefined ones and character references (so an
// entity declared in a document type stays as its literal reference text and
// cannot blow up). A text without exactly one root element is a failure.
class XmlDocument {
public:
    // A document not parsed (yet): not ok(), no error text.
    XmlDocument() = default;

    // Parses decoded text.
    static XmlDocument parse(const QString& text);
    // Parses bytes as they came from a file or the network: the encoding
    // comes from a byte-order mark or the declaration, UTF-8 otherwise.
    static XmlDocument parseBytes(const QByteArray& bytes);

    bool ok() const { return !root_.isNull(); }
    // Why parsing failed; empty when it succeeded.
    const QString& error() const { return error_; }
    // The root element; null when parsing failed.
    const XmlElement& root() const { return root_; }

private:
    static XmlDocument finish(std::shared_ptr<pugi::xml_document> document, bool parsed, const QString& error,
                              qint64 offset);

    XmlElement root_;
    QString error_;
};

} // namespace platform
