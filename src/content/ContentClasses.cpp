#include "content/ContentClasses.h"

namespace content {

void ContentClasses::bind() {}

} // namespace content
