/*
 * Carries star records through navigation data and rejects entries of any other type.
 */
#include "sky/stars/StarRecordData.h"

namespace sky {

QVariant StarRecordData::toVariant(const app::StarVO& star)
{
    return QVariant::fromValue(star);
}

std::optional<app::StarVO> StarRecordData::fromNavData(const std::optional<QVariantMap>& navData)
{
    if (!navData)
        return std::nullopt;
    const auto found = navData->constFind(KEY);
    // value() would turn a foreign type into a default record, so the type is tested first.
    if (found == navData->constEnd() || found->metaType() != QMetaType::fromType<app::StarVO>())
        return std::nullopt;
    return found->value<app::StarVO>();
}

} // namespace sky
