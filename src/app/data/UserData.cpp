#include "app/data/UserData.h"

#include "app/data/GpsData.h"
#include "app/data/UserDataParser.h"
#include "platform/Runtime.h"

#include <cmath>

namespace app {

UserData::UserData() : StoredXmlData(FILE_NAME) {}

void UserData::setGpsData(const std::shared_ptr<GpsData>& gpsData)
{
    gpsData_ = gpsData;
}

platform::XmlElement UserData::writeXmlFileContent()
{
    return UserDataParser().writeXml(record_);
}

void UserData::readXmlFileContent(const platform::XmlElement& root)
{
    record_ = UserDataParser().readXml(root);
    const double check = record_.lastCheckForUpdates;
    if (!std::isfinite(check) || check > platform::Runtime::instance().now())
        record_.lastCheckForUpdates = 0.0;
}

void UserData::reset()
{
    record_ = UserDataVO {};
    if (auto gps = gpsData_.lock())
        gps->setEnabledByUser(record_.enableGeolocation);
    save();
}

void UserData::clearHomeLocation()
{
    record_.homeLatLng = astro::LatLng();
    save();
}

void UserData::setHomeLocation(double lat, double lng)
{
    record_.homeLatLng = astro::LatLng(lat, lng);
    record_.homeGeoString.clear();
    save();
}

void UserData::setHomeGeoString(const QString& name)
{
    record_.homeGeoString = name;
}

bool UserData::saveCurrentGpsCoords(double lat, double lng)
{
    // A phone lying still reports the same fix every 2 s: the file already
    // holds it (numbers are written so that they read back exactly). A fix
    // after a failed write is written again.
    const astro::LatLng& stored = record_.lastGpsLatLng;
    if (stored.lat == lat && stored.lng == lng && savedGps_)
        return true;
    record_.lastGpsLatLng = astro::LatLng(lat, lng);
    savedGps_ = save();
    return savedGps_;
}

void UserData::hideContent(const QString& id)
{
    record_.hiddenContents.append(id);
    save();
}

bool UserData::isContentHidden(const QString& id) const
{
    return record_.hiddenContents.contains(id);
}

bool UserData::canAppUseGPS() const
{
    const auto gps = gpsData_.lock();
    return gps && gps->canAppUseGPS();
}

astro::LatLng UserData::homeLatLng() const
{
    if (record_.homeLatLng.isValid())
        return record_.homeLatLng;
    return gpsLatLng();
}

astro::LatLng UserData::gpsLatLng() const
{
    if (record_.lastGpsLatLng.isValid() && canAppUseGPS())
        return record_.lastGpsLatLng;
    return astro::LatLng();
}

void UserData::setLastCheckForUpdates(double ms)
{
    record_.lastCheckForUpdates = ms;
    save();
}

void UserData::setLastTleRequest(double ms)
{
    record_.lastTleRequest = ms;
    save();
}

void UserData::setIssTle(const QString& tle)
{
    record_.issTle = tle;
    save();
}

void UserData::setEnableNotifications(bool on)
{
    record_.enableNotifications = on;
    save();
}

void UserData::setEnableBanner(bool on)
{
    record_.enableBanner = on;
    save();
}

void UserData::setEnableGeolocation(bool on)
{
    record_.enableGeolocation = on;
    if (!on) {
        record_.homeGeoString.clear();
        record_.homeLatLng = astro::LatLng();
    }
    if (auto gps = gpsData_.lock())
        gps->setEnabledByUser(on);
    save();
}

} // namespace app
