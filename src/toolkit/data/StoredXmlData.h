#pragma once

#include "platform/io/XmlElement.h"
#include "toolkit/data/StoredData.h"

namespace toolkit {

// A stored XML file. Loading parses the text and hands the root element to
// readXmlFileContent (a text that does not parse is dropped silently, and
// load still answers true); saving writes the declaration DECLARATION
// directly followed, with no line break, by the element of
// writeXmlFileContent (none: nothing is written and save answers false).
class StoredXmlData : public StoredData {
public:
    inline static const QString DECLARATION = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>");

    explicit StoredXmlData(const QString& path, const std::optional<platform::Directory>& directory = std::nullopt);

    // The root element to store; by default none.
    virtual platform::XmlElement writeXmlFileContent();

    // The root element kept by the default read hook; null before a load
    // that parsed.
    const platform::XmlElement& xmlData() const { return xmlData_; }

protected:
    // By default keeps the element as xmlData.
    virtual void readXmlFileContent(const platform::XmlElement& element);

    void readFileData(const QString& text) override;
    std::optional<QString> writeFileData() override;

private:
    platform::XmlElement xmlData_;
};

} // namespace toolkit
