#pragma once

#include "app/pages/PageBase.h"

#include <QString>

#include <optional>

namespace platform {
class TextField;
}

namespace content {

// The page "APP_DATA": the settings file's XML, three line breaks and the
// content cache's XML, both indented and without declaration, as plain white
// text (RegularFont, 20 px, not scaled) in a field as wide as the page that
// grows downward; the user scrolls through it. Before the start-up load has
// made the content cache, the settings XML stands alone.
class AppDataPage : public app::PageBase {
public:
    static constexpr double FONT_SIZE = 20.0;
    static constexpr std::uint32_t TEXT_COLOR = 0xFFFFFF;

    AppDataPage();
    ~AppDataPage() override;

    // The text shown.
    static QString dataText();
    const std::shared_ptr<platform::TextField>& field() const { return field_; }

protected:
    void createPageContent(const std::optional<QVariantMap>& navData) override;
    void destructPageContent() override;

private:
    std::shared_ptr<platform::TextField> field_;
};

} // namespace content
