#include "platform/io/Config.h"

#include "platform/Runtime.h"
#include "platform/core/Error.h"
#include "platform/io/Directory.h"

#include <QFile>
#include <QStringDecoder>

namespace platform {

Config Config::load(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        Config missing;
        missing.error_ = QStringLiteral("[Config] Cannot read %1").arg(filePath);
        return missing;
    }
    QStringDecoder decode(QStringDecoder::Utf8);
    return parse(decode(file.readAll()));
}

namespace {
QString& defaultFileForTesting()
{
    static QString path;
    return path;
}
} // namespace

void Config::setDefaultFileForTesting(const QString& path)
{
    defaultFileForTesting() = path;
}

Config Config::forRuntime()
{
    const RuntimeOptions& options = Runtime::instance().options();
    if (!options.configFile.isEmpty())
        return load(options.configFile);
    if (!defaultFileForTesting().isEmpty())
        return load(defaultFileForTesting());
    return load(Directory::install().resolve(QStringLiteral("assets/config.ini")).value_or(QString()));
}

Config Config::parse(const QString& text)
{
    Config config;
    QString section;
    // Lines end in LF, CR LF or CR alone.
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = normalised.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        config.values_.insert(section.isEmpty() ? key : section + QLatin1Char('/') + key, value);
    }
    return config;
}

QString Config::value(const QString& key) const
{
    const auto it = values_.constFind(key);
    if (it == values_.constEnd())
        throw Error(QStringLiteral("[Config] No value for '%1'. %2").arg(key, error_).trimmed());
    return *it;
}

} // namespace platform
