#include "platform/io/XmlNode.h"

#include "platform/io/XmlElement.h"
#include "platform/io/internal/PugiSupport.h"

#include <string>

namespace platform {

using namespace pugisupport;

namespace {
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};
} // namespace

XmlNode XmlNode::cdata(const QString& text)
{
    auto document = newDocument();
    pugi::xml_node node = document->append_child(pugi::node_cdata);
    node.set_value(toUtf8(text).constData());
    return XmlNode(document, node.internal_object());
}

XmlNode::Kind XmlNode::kind() const
{
    switch (pugi::xml_node(node_).type()) {
    case pugi::node_element:
        return Kind::Element;
    case pugi::node_pcdata:
        return Kind::Text;
    case pugi::node_cdata:
        return Kind::CData;
    default:
        return Kind::Null;
    }
}

QString XmlNode::name() const
{
    return isElement() ? toQString(pugi::xml_node(node_).name()) : QString();
}

QString XmlNode::value() const
{
    if (isElement())
        return toElement().text();
    return toQString(pugi::xml_node(node_).value());
}

QString XmlNode::toXml() const
{
    if (isNull())
        return {};
    StringWriter writer;
    pugi::xml_node(node_).print(writer, PUGIXML_TEXT(""), pugi::format_raw | pugi::format_no_declaration,
                                pugi::encoding_utf8);
    return QString::fromUtf8(writer.out.data(), static_cast<qsizetype>(writer.out.size()));
}

QString XmlNode::toIndentedXml() const
{
    if (isNull())
        return {};
    StringWriter writer;
    pugi::xml_node(node_).print(writer, PUGIXML_TEXT("  "), pugi::format_indent | pugi::format_no_declaration,
                                pugi::encoding_utf8);
    QString text = QString::fromUtf8(writer.out.data(), static_cast<qsizetype>(writer.out.size()));
    // The writer ends with a line break; the text ends with the last tag.
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

XmlElement XmlNode::toElement() const
{
    return isElement() ? XmlElement(document_, node_) : XmlElement();
}

} // namespace platform
