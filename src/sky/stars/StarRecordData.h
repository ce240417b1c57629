#pragma once

#include "app/records/StarVO.h"

#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace sky {

// A bright-star record as navigation data: the star list sends it to the
// detail page under the key `sVO`.
class StarRecordData {
public:
    inline static const QString KEY = QStringLiteral("sVO");

    static QVariant toVariant(const app::StarVO& star);
    // The record under `sVO`, or none when the data has no record there.
    static std::optional<app::StarVO> fromNavData(const std::optional<QVariantMap>& navData);
};

} // namespace sky
