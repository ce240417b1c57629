#include "toolkit/utils/ValueKind.h"

namespace toolkit {

ValueKind valueKind(const QVariant& v)
{
    if (v.isNull())
        return ValueKind::Null;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return ValueKind::Number;
    case QMetaType::QString:
        return ValueKind::Text;
    case QMetaType::Bool:
        return ValueKind::Boolean;
    case QMetaType::QVariantMap:
        return ValueKind::Map;
    case QMetaType::QVariantList:
        return ValueKind::List;
    default:
        return ValueKind::Other;
    }
}

} // namespace toolkit
