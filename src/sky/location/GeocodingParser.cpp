/*
 * Parses the reply, steps down to its address element and reads the texts of that element's direct
 * children. Both public readings go through addressParts(), where a failed parse and a missing
 * element end alike in a null element, which they turn into an empty result.
 */
#include "sky/location/GeocodingParser.h"

#include "platform/io/XmlDocument.h"

#include <initializer_list>

namespace sky {

namespace {
const QString ADDRESS_PARTS = QStringLiteral("addressparts");

// The first "addressparts" child of the reply's root; null for a reply without one.
platform::XmlElement addressParts(const QString& reply)
{
    const platform::XmlDocument document = platform::XmlDocument::parse(reply);
    if (!document.ok())
        return {};
    return document.root().firstChild(ADDRESS_PARTS);
}

// A missing part and an empty one look the same in this result. readHomeGeoString() has to tell
// them apart and therefore tests isNull() itself.
QString partText(const platform::XmlElement& parts, const QString& name)
{
    const platform::XmlElement part = parts.firstChild(name);
    return part.isNull() ? QString() : part.text();
}
} // namespace

QString GeocodingParser::readHomeGeoString(const QString& reply)
{
    const platform::XmlElement parts = addressParts(reply);
    if (parts.isNull())
        return {};
    QString name;
    for (const char* kind : {"village", "hamlet", "city"}) {
        const platform::XmlElement part = parts.firstChild(QString::fromLatin1(kind));
        if (!part.isNull()) {
            // The comma belongs to the place, not to the country, so a reader can tell a lone
            // place from a lone country.
            name = part.text() + QLatin1Char(',');
            break;
        }
    }
    const platform::XmlElement country = parts.firstChild(QStringLiteral("country"));
    if (!country.isNull())
        name += country.text();
    return name;
}

GeoPlaceVO GeocodingParser::readPlace(const QString& reply)
{
    const platform::XmlElement parts = addressParts(reply);
    if (parts.isNull())
        return {};
    return {partText(parts, QStringLiteral("city")), partText(parts, QStringLiteral("state")),
            partText(parts, QStringLiteral("country"))};
}

} // namespace sky
