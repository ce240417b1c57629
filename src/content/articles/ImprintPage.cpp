/*
 * Hands the imprint's heading and article file to LegalPage, which builds the page from them.
 */
#include "content/articles/ImprintPage.h"

namespace content {

ImprintPage::ImprintPage() : LegalPage(QStringLiteral("Impressum"), QStringLiteral("assets/contents/pageImprint.xml"))
{
}

} // namespace content
