#pragma once

#include "app/popups/PopupBase.h"
#include "toolkit/layout/LayoutGroup.h"

#include <QString>

#include <memory>

namespace app {
class TextItem;
}

namespace sky {

// The calibration window of the orientation-steered views: the message in
// bold (style ".h2") on a dark window 100 % wide and 30 % high, centred in a
// full-size container with margins of one padding unit beside it.
//
// Made with a box, it shows itself in that box (the views' way, were the
// orientation source ever to ask for calibration; it never does). It is the
// class of the popup record SENSOR_ADJUST, which the popup stack does not
// hold; constructed as a popup it would show the message of the navigation
// data ("msg", else the calibration text) in its popup window.
class SensorAdjustmentPopup : public app::PopupBase {
public:
    inline static const QString CALIBRATION_TEXT = QStringLiteral(
        "Bitte kalibriere dein Smartphone.\n\nDamit diese Funktion dir die besten Ergebnisse liefern kann, "
        "bewege dein Smartphone in Form einer 8, bis dieses Fenster verschwindet.");

    explicit SensorAdjustmentPopup(toolkit::LayoutItemPtr box = nullptr, QString message = CALIBRATION_TEXT);
    ~SensorAdjustmentPopup() override;

    void postConstruct();
    // Replaces the message.
    void updateText(const QString& message);
    // Empties the window, takes it and its container out of the box, drops the box.
    void die() override;

    const QString& message() const { return message_; }
    const std::shared_ptr<app::TextItem>& textItem() const { return text_; }
    const toolkit::LayoutItemPtr& container() const { return container_; }

protected:
    void createPopupContent(const std::optional<QVariantMap>& navData) override;
    void destructPopupContent() override;

private:
    static QString bold(const QString& message);

    toolkit::LayoutItemPtr box_;
    QString message_;
    toolkit::LayoutItemPtr container_;
    toolkit::LayoutGroupPtr windowGroup_;
    std::shared_ptr<app::TextItem> text_;
};

} // namespace sky
