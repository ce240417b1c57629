#pragma once

#include <QString>

namespace platform {

class Config;

// How the app names itself to the public services it asks (their usage rules ask for it):
// "Lumesta/<version> (+<contact>)", the contact being "[services] contact" of the configuration
// ("Lumesta/<version>" without one).
//
//   [services] contact = https://portal.example/kontakt  ->  "Lumesta/0.1 (+https://portal.example/kontakt)"
class UserAgent {
public:
    inline static const QString VERSION = QStringLiteral("0.1");
    inline static const QString CONTACT_KEY = QStringLiteral("services/contact");

    static QString fromConfig(const Config& config);
};

} // namespace platform
