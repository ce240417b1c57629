#pragma once

#include "app/records/UserDataVO.h"
#include "toolkit/data/StoredXmlData.h"

#include <memory>

namespace app {

class GpsData;

// The settings store: the settings record and the file "userData.xml" in the storage
// directory (UserDataParser has its form). Until load() it answers the defaults. Every
// stored change rewrites the whole file at once (atomically); a failed write leaves the
// old file and keeps the new values in memory, and the next change tries again. load()
// and save() answer false for a missing file or a failed write and never raise.
//
// The locations follow the GPS data: without a stored home, homeLatLng is the last GPS
// position when the app can use GPS; gpsLatLng is that position under the same
// condition. Both are unset otherwise.
class UserData : public toolkit::StoredXmlData {
public:
    inline static const QString FILE_NAME = QStringLiteral("userData.xml");

    UserData();

    // The GPS data the location rules and the location switch act on (none: the app
    // cannot use GPS, the switch is only stored).
    void setGpsData(const std::shared_ptr<GpsData>& gpsData);

    platform::XmlElement writeXmlFileContent() override;

    // Every field back to its default, the GPS data's user switch at once too; saves.
    void reset();
    // The home location becomes unset; the place name stays. Saves.
    void clearHomeLocation();
    // Stores the home location and clears the place name. Saves.
    void setHomeLocation(double lat, double lng);
    // The place name of the home location; kept in memory only.
    void setHomeGeoString(const QString& name);
    // Stores the last GPS position and saves; a fix equal to the stored one
    // changes nothing and writes nothing. Answers whether the file holds the
    // position (true when nothing needed writing, else the save's result).
    bool saveCurrentGpsCoords(double lat, double lng);
    // Appends the id to the hidden-content list (a second time too). Saves.
    void hideContent(const QString& id);
    bool isContentHidden(const QString& id) const;

    const QString& homeGeoString() const { return record_.homeGeoString; }
    astro::LatLng homeLatLng() const;
    astro::LatLng gpsLatLng() const;
    const QStringList& hiddenContents() const { return record_.hiddenContents; }

    double lastCheckForUpdates() const { return record_.lastCheckForUpdates; }
    void setLastCheckForUpdates(double ms);
    double lastTleRequest() const { return record_.lastTleRequest; }
    void setLastTleRequest(double ms);
    const QString& issTle() const { return record_.issTle; }
    void setIssTle(const QString& tle);
    bool enableNotifications() const { return record_.enableNotifications; }
    void setEnableNotifications(bool on);
    bool enableBanner() const { return record_.enableBanner; }
    void setEnableBanner(bool on);
    bool enableGeolocation() const { return record_.enableGeolocation; }
    // Off also clears the home location and the place name (the last GPS position stays;
    // switching on again does not bring them back). Sets the GPS data's user switch. Saves.
    void setEnableGeolocation(bool on);

protected:
    // The record read from the file. A check time that is not a number (its element
    // missing) or lies in the future counts as 0, so the next start refreshes the content.
    void readXmlFileContent(const platform::XmlElement& root) override;

private:
    bool canAppUseGPS() const;

    UserDataVO record_;
    // The last write of a GPS fix succeeded: the file holds record_'s fix
    // (a failed write of anything later leaves that file in place).
    bool savedGps_ = false;
    std::weak_ptr<GpsData> gpsData_;
};

} // namespace app
