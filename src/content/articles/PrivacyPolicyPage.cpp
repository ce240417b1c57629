/*
 * Hands the privacy page's heading and article file to LegalPage, which builds the page from them.
 */
#include "content/articles/PrivacyPolicyPage.h"

namespace content {

PrivacyPolicyPage::PrivacyPolicyPage()
    : LegalPage(QStringLiteral("Datenschutz"), QStringLiteral("assets/contents/pagePrivacyPolicy.xml"))
{
}

} // namespace content
