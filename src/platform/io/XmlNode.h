#pragma once

#include <QString>

#include <memory>

namespace pugi {
class xml_document;
struct xml_node_struct;
} // namespace pugi

namespace platform {

class XmlElement;

// A handle on one node of an XML tree: an element, a text or a CDATA
// section. Handles share their tree, so a node stays valid as long as any
// handle on its tree lives; copying a handle does not copy the node.
// A default-constructed handle is null; every query on it answers empty.
class XmlNode {
public:
    enum class Kind { Null, Element, Text, CData };

    XmlNode() = default;

    // A CDATA section holding the text, in a tree of its own (for appending
    // to an element, which copies it). A text holding "]]>" is written as
    // several adjacent sections, so it reads back unchanged.
    static XmlNode cdata(const QString& text);

    Kind kind() const;
    bool isNull() const { return node_ == nullptr; }
    bool isElement() const { return kind() == Kind::Element; }

    // The element's name; empty for other nodes.
    QString name() const;
    // A text's or CDATA section's text; for an element its text content
    // (the text and CDATA children joined, see XmlElement::text).
    QString value() const;
    // The node as compact XML text: no declaration, no added line breaks.
    QString toXml() const;
    // The node as XML text for people to read: each element on its own line,
    // nested ones indented by two blanks; no declaration.
    QString toIndentedXml() const;

    // The node as an element handle; null when it is not an element.
    XmlElement toElement() const;

    bool operator==(const XmlNode& other) const { return node_ == other.node_; }

protected:
    XmlNode(std::shared_ptr<pugi::xml_document> document, pugi::xml_node_struct* node)
        : document_(std::move(document)),
          node_(node)
    {
    }

    std::shared_ptr<pugi::xml_document> document_;
    pugi::xml_node_struct* node_ = nullptr;

    friend class XmlElement;
    friend class XmlDocument;
};

} // namespace platform
