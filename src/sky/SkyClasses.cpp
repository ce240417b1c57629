#include "sky/SkyClasses.h"

namespace sky {

void SkyClasses::bind() {}

} // namespace sky
