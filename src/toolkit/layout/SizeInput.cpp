#include "toolkit/layout/SizeInput.h"

namespace toolkit {

SizeInput::SizeInput(const QVariant& v)
{
    if (v.isNull())
        return;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        value_ = v.toDouble();
        break;
    case QMetaType::QString:
        value_ = v.toString();
        break;
    default:
        value_ = Unsupported {};
        break;
    }
}

} // namespace toolkit
