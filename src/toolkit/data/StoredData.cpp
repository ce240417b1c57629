#include "toolkit/data/StoredData.h"

namespace toolkit {

StoredData::StoredData(const QString& path, const std::optional<platform::Directory>& directory)
    : storage_(directory ? *directory : platform::Directory::storage()),
      path_(path),
      file_(storage_.resolve(path).value_or(QString())),
      ext_(path.contains(QLatin1Char('.')) ? path.mid(path.lastIndexOf(QLatin1Char('.')) + 1).toLower() : path)
{
}

bool StoredData::load()
{
    const QString text = storage_.readText(path_).value_or(QString());
    if (text.isEmpty())
        return false;
    readFileData(text);
    return true;
}

bool StoredData::save()
{
    const std::optional<QString> text = writeFileData();
    if (!text || text->isEmpty())
        return false;
    return storage_.writeText(path_, *text);
}

void StoredData::readFileData(const QString&) {}

std::optional<QString> StoredData::writeFileData()
{
    return std::nullopt;
}

} // namespace toolkit
