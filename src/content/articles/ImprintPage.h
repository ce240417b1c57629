#pragma once

#include "content/articles/LegalPage.h"

namespace content {

// The page "IMPRINT": "Impressum" over the app's own text of assets/contents/pageImprint.xml.
class ImprintPage : public LegalPage {
public:
    ImprintPage();
};

} // namespace content
