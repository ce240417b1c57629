#pragma once

#include <QVariant>

namespace toolkit {

// The kind of a value in a plain object, as the toolkit compares and copies
// it: numbers of every width are one kind, texts, booleans, maps and lists
// others, and anything else an opaque object.
enum class ValueKind { Null, Number, Text, Boolean, Map, List, Other };

ValueKind valueKind(const QVariant& value);

} // namespace toolkit
