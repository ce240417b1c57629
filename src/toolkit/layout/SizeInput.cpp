#include "toolkit/layout/SizeInput.h"

#include "toolkit/utils/ValueKind.h"

namespace toolkit {

SizeInput::SizeInput(const QVariant& v)
{
    switch (valueKind(v)) {
    case ValueKind::Null:
        break;
    case ValueKind::Number:
        value_ = v.toDouble();
        break;
    case ValueKind::Text:
        value_ = v.toString();
        break;
    default:
        value_ = Unsupported {};
        break;
    }
}

} // namespace toolkit
