#pragma once

#include "platform/io/XmlElement.h"
#include "platform/io/XmlNode.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace toolkit {

namespace xmlreading {
std::optional<QString> readProperty(const platform::XmlElement& element, const QString& path);
double readNum(const platform::XmlElement& element, const QString& path);
bool readBool(const platform::XmlElement& element, const QString& path);
} // namespace xmlreading

// The base of the app's XML readers and writers: a reader turns an element
// into its value (Value, a plain object by default) and a writer a value into
// an element. Subclasses replace readXml and writeXml and use the helpers;
// they are made with no arguments and keep no state.
//
// readProperty walks a dotted path from an element: a step "@name" answers
// that attribute and ends the walk; any other step moves to the first child
// of that name. The answer is the text of the element reached (its XML text
// when it holds child elements), or nothing when a step finds nothing:
// "homeLatLng.@lat" is the attribute lat of the first child homeLatLng.
template <class Value = QVariantMap>
class XmlParser {
public:
    XmlParser() = default;
    virtual ~XmlParser() = default;

    virtual Value readXml(const platform::XmlElement&) { return Value {}; }
    virtual platform::XmlElement writeXml(const Value&) { return platform::XmlElement::create(QStringLiteral("data")); }

    // A CDATA section holding the text, to append to an element.
    static platform::XmlNode cdata(const QString& text) { return platform::XmlNode::cdata(text); }
    static QString writeBool(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

    static std::optional<QString> readProperty(const platform::XmlElement& element, const QString& path)
    {
        return xmlreading::readProperty(element, path);
    }
    // The text at the path as a number: not-a-number for a path that does
    // not exist, for "nan" in any case and for a text that is not wholly a
    // number; 0 for the empty text. Control characters and surplus blanks
    // are stripped first (" 12.5\n" gives 12.5).
    static double readNum(const platform::XmlElement& element, const QString& path)
    {
        return xmlreading::readNum(element, path);
    }
    // True when the text at the path, stripped, is "1", "true" or "yes" in
    // any case; false otherwise and for a path that does not exist.
    static bool readBool(const platform::XmlElement& element, const QString& path)
    {
        return xmlreading::readBool(element, path);
    }
};

} // namespace toolkit
