#pragma once

#include "platform/io/Config.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// The shipped configuration with its public services (element set, geocoder, tiles) replaced
// by unreachable addresses, made the default of every runtime that names no configuration:
// tests and benchmarks never ask the real services. Kept while the object lives.
class OfflineConfig {
public:
    OfflineConfig()
    {
        const QString source = qEnvironmentVariable("LUMESTA_SOURCE_DIR", QStringLiteral(LUMESTA_SOURCE_ROOT));
        QFile shipped(source + QStringLiteral("/assets/config.ini"));
        if (!dir_.isValid() || !shipped.open(QIODevice::ReadOnly))
            return;
        QString text = QString::fromUtf8(shipped.readAll());
        text.replace(QStringLiteral("https://celestrak.org/"),
                     QStringLiteral("https://orbit-elements.example.invalid/"));
        text.replace(QStringLiteral("https://nominatim.openstreetmap.org/"),
                     QStringLiteral("https://geocoding.example.invalid/"));
        text.replace(QStringLiteral("https://tile.openstreetmap.org/"),
                     QStringLiteral("https://tiles.example.invalid/"));
        QFile copy(dir_.filePath(QStringLiteral("config.ini")));
        if (!copy.open(QIODevice::WriteOnly))
            return;
        copy.write(text.toUtf8());
        copy.close();
        platform::Config::setDefaultFileForTesting(copy.fileName());
    }
    ~OfflineConfig() { platform::Config::setDefaultFileForTesting({}); }
    OfflineConfig(const OfflineConfig&) = delete;
    OfflineConfig& operator=(const OfflineConfig&) = delete;

private:
    QTemporaryDir dir_;
};

} // namespace testsupport
