#pragma once

#include "app/pages/PageBase.h"
#include "app/records/CachedContentVO.h"

#include <QString>

#include <optional>

namespace content {

// The page "CONTENT": one article under its category name. The navigation data's `uid` is
// looked up in the content cache first; when the cache has no article of that uid and the
// uid names one of the app's own article files ("assets/contents/<name>.xml", one file
// name, no further "/"), that file is read from the install directory. Anything else, and a
// file that gives no article, is "not found": the router's alert "Bei der Übertragung ist
// ein Fehler aufgetreten." and the text "Inhalt noch nicht vorhanden." under the registry
// title. Without a `uid` the page shows that text without an alert.
//
// The article shows, in a column that scrolls: the picture (606 × 239 master pixels on a
// half-transparent black backdrop) with its caption box when it has a picture address, the
// headline, a light separator and the body, whose "event:" links work as in every text.
class ContentPage : public app::PageBase {
public:
    inline static const QString NOT_FOUND_TEXT = QStringLiteral("Bei der Übertragung ist ein Fehler aufgetreten.");
    inline static const QString NO_CONTENT_TEXT = QStringLiteral("Inhalt noch nicht vorhanden.");
    static constexpr double IMG_BACKDROP_ALPHA = 0.5;

    ContentPage();
    ~ContentPage() override;

    const std::optional<app::CachedContentVO>& pageData() const { return pageData_; }

    // Whether the content id names one of the app's own article files: "assets/contents/"
    // followed by one file name ending in ".xml" (no "/", "\" or ".." in it).
    static bool isArticleFile(const QString& uid);
    // The article of the app's own file the content id names; none for any other id, a
    // missing or unreadable file, a document that is not XML or an article without a uid.
    static std::optional<app::CachedContentVO> readArticleFile(const QString& uid);

protected:
    void createPageContent(const std::optional<QVariantMap>& navData) override;
    void destructPageContent() override;

private:
    void buildContent();
    void onError(const QString& text);

    std::optional<app::CachedContentVO> pageData_;
};

} // namespace content
