#include "toolkit/data/StoredXmlData.h"

#include "platform/io/XmlDocument.h"

namespace toolkit {

StoredXmlData::StoredXmlData(const QString& path, const std::optional<platform::Directory>& directory)
    : StoredData(path, directory)
{
}

platform::XmlElement StoredXmlData::writeXmlFileContent()
{
    return {};
}

void StoredXmlData::readXmlFileContent(const platform::XmlElement& element)
{
    xmlData_ = element;
}

void StoredXmlData::readFileData(const QString& text)
{
    const platform::XmlDocument document = platform::XmlDocument::parse(text);
    if (document.ok())
        readXmlFileContent(document.root());
}

std::optional<QString> StoredXmlData::writeFileData()
{
    const platform::XmlElement root = writeXmlFileContent();
    if (root.isNull())
        return std::nullopt;
    return DECLARATION + root.toXml();
}

} // namespace toolkit
