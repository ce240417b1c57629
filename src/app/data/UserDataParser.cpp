#include "app/data/UserDataParser.h"

#include "toolkit/utils/NumberText.h"

#include <cmath>

namespace app {

namespace {
const QString LAST_CHECK = QStringLiteral("lastCheckForUpdates");
const QString HIDDEN = QStringLiteral("hiddenContents");
const QString TLE = QStringLiteral("issTle");
const QString LAST_TLE_REQUEST = QStringLiteral("lastTleRequest");
const QString HOME = QStringLiteral("homeLatLng");
const QString LAST_GPS = QStringLiteral("lastGpsLatLng");
const QString BANNER = QStringLiteral("enableBanner");
const QString GEOLOCATION = QStringLiteral("enableGeolocation");
const QString NOTIFICATIONS = QStringLiteral("enableNotifications");
const QString ALARMS = QStringLiteral("activeAlarms");

// A switch whose element is missing or empty keeps its default.
bool readSwitch(const platform::XmlElement& root, const QString& name, bool fallback)
{
    const std::optional<QString> text = toolkit::XmlParser<UserDataVO>::readProperty(root, name);
    if (!text || text->trimmed().isEmpty())
        return fallback;
    return toolkit::XmlParser<UserDataVO>::readBool(root, name);
}

void writeLatLng(platform::XmlElement& root, const QString& name, const astro::LatLng& location)
{
    platform::XmlElement element = root.appendElement(name);
    element.setAttribute(QStringLiteral("lat"), toolkit::NumberText::shortest(location.lat));
    element.setAttribute(QStringLiteral("lng"), toolkit::NumberText::shortest(location.lng));
}
} // namespace

UserDataVO UserDataParser::readXml(const platform::XmlElement& root)
{
    UserDataVO record;
    const UserDataVO defaults;
    record.lastCheckForUpdates = readNum(root, LAST_CHECK);
    if (const std::optional<QString> hidden = readProperty(root, HIDDEN))
        record.hiddenContents = hidden->split(QLatin1Char(','));
    const std::optional<QString> tle = readProperty(root, TLE);
    record.issTle = tle && !tle->isEmpty() ? *tle : UserDataVO::FALLBACK_TLE;
    if (readProperty(root, LAST_TLE_REQUEST)) {
        const double requested = readNum(root, LAST_TLE_REQUEST);
        record.lastTleRequest = std::isfinite(requested) && requested > 0.0 ? requested : 0.0;
    }
    record.homeLatLng = readLatLng(root, HOME);
    record.lastGpsLatLng = readLatLng(root, LAST_GPS);
    record.enableBanner = readSwitch(root, BANNER, defaults.enableBanner);
    record.enableGeolocation = readSwitch(root, GEOLOCATION, defaults.enableGeolocation);
    record.enableNotifications = readSwitch(root, NOTIFICATIONS, defaults.enableNotifications);
    return record;
}

platform::XmlElement UserDataParser::writeXml(const UserDataVO& record)
{
    platform::XmlElement root = platform::XmlElement::create(QStringLiteral("data"));
    root.appendElement(LAST_CHECK).appendText(toolkit::NumberText::shortest(record.lastCheckForUpdates));
    root.appendElement(HIDDEN).appendChild(cdata(writeArray(record.hiddenContents)));
    root.appendElement(TLE).appendText(record.issTle);
    // Written once there is one, so a file that never asked keeps its form.
    if (record.lastTleRequest > 0.0)
        root.appendElement(LAST_TLE_REQUEST).appendText(toolkit::NumberText::shortest(record.lastTleRequest));
    writeLatLng(root, HOME, record.homeLatLng);
    writeLatLng(root, LAST_GPS, record.lastGpsLatLng);
    root.appendElement(BANNER).appendText(writeBool(record.enableBanner));
    root.appendElement(GEOLOCATION).appendText(writeBool(record.enableGeolocation));
    root.appendElement(NOTIFICATIONS).appendText(writeBool(record.enableNotifications));
    root.appendElement(ALARMS).appendElement(QStringLiteral("item"));
    return root;
}

QString UserDataParser::writeArray(const QStringList& list)
{
    return list.join(QLatin1Char(','));
}

astro::LatLng UserDataParser::readLatLng(const platform::XmlElement& root, const QString& elementName)
{
    // An empty attribute is no coordinate (the number reader would give 0 for it).
    auto coordinate = [&](const char* attribute) {
        const QString path = elementName + QStringLiteral(".@") + QString::fromLatin1(attribute);
        const std::optional<QString> text = readProperty(root, path);
        if (!text || text->trimmed().isEmpty())
            return std::nan("");
        return readNum(root, path);
    };
    const double lat = coordinate("lat");
    const double lng = coordinate("lng");
    if (std::isnan(lat) || std::isnan(lng))
        return astro::LatLng();
    return astro::LatLng(lat, lng);
}

} // namespace app
