#pragma once

#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <algorithm>
#include <optional>
#include <vector>

namespace toolkit {

// Helpers for plain key/value objects.
//
// A plain object is a QVariantMap; an absent one is an empty std::optional.
// Values are compared as identical, never converted:
// - null (an invalid QVariant or a null pointer) equals null, and a missing
//   key counts as null;
// - numbers (any integer or floating type) by value; not-a-number equals nothing;
// - texts (QString) by content; booleans by value;
// - objects by reference: a shared_ptr or QObject pointer by address, a
//   nested QVariantMap or QVariantList by its shared storage (a copy of the
//   same map matches, a separately built equal map does not; two empty maps
//   share Qt's empty storage and match);
// - values of different kinds never match (the number 1 and the text "1").
class ObjectUtils {
public:
    // True when both are absent, or both hold the same keys with identical values.
    static bool compareObject(const std::optional<QVariantMap>& a, const std::optional<QVariantMap>& b);
    // Each key of the source that names an existing entry of the target whose
    // value has the same kind (number, text, boolean, object) overwrites it;
    // other keys are skipped.
    static void assignExistingProps(const QVariantMap& source, QVariantMap& target);
    // The keys sorted code unit by code unit ("B" before "a", "10" before "9").
    static QStringList getPropertyList(const QVariantMap& object);
    // The values in the order of getPropertyList.
    static QVariantList getValueList(const QVariantMap& object);
    // A key whose value is identical to the given one, or "" when none is.
    static QString lastIndexOf(const QVariant& value, const QVariantMap& object);

    // The same three for any map keyed by text (std::map, QMap, QHash),
    // values compared with ==: the id list of a view stack keeps its entries so.
    template <class Map>
    static QStringList getPropertyList(const Map& object)
    {
        QStringList keys;
        keys.reserve(static_cast<qsizetype>(object.size()));
        for (auto it = object.begin(); it != object.end(); ++it)
            keys.append(keyOf(it));
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    template <class Map>
    static auto getValueList(const Map& object)
    {
        std::vector<typename Map::mapped_type> values;
        values.reserve(object.size());
        for (const QString& key : getPropertyList(object))
            values.push_back(valueOf(object.find(key)));
        return values;
    }
    template <class Map>
    static QString lastIndexOf(const typename Map::mapped_type& value, const Map& object)
    {
        for (auto it = object.begin(); it != object.end(); ++it)
            if (valueOf(it) == value)
                return keyOf(it);
        return QString();
    }

    // Whether two values are identical in the sense above.
    static bool identical(const QVariant& a, const QVariant& b);

private:
    template <class It>
    static QString keyOf(const It& it)
    {
        if constexpr (requires { it->first; })
            return it->first;
        else
            return it.key();
    }
    template <class It>
    static const auto& valueOf(const It& it)
    {
        if constexpr (requires { it->second; })
            return it->second;
        else
            return it.value();
    }
};

} // namespace toolkit
