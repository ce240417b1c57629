#pragma once

#include "content/articles/LegalPage.h"

namespace content {

// The page "PRIVACY_POLICY": "Datenschutz" over the app's own text of assets/contents/pagePrivacyPolicy.xml.
class PrivacyPolicyPage : public LegalPage {
public:
    PrivacyPolicyPage();
};

} // namespace content
