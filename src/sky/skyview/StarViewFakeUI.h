#pragma once

#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"

#include <QMatrix4x4>
#include <QString>

#include <array>
#include <memory>

namespace sky {

// The sky view's head-up display: the nine-part frame StarViewUIAsset
// (tl, tc, tr / ml, mc, mr / bl, bc, br) stretched over the page with its
// corners in their drawn proportions, showing the date, the running clock,
// the viewing angle and the observer's coordinates in the text fields of
// its top-left and bottom-left corners.
//
// Writing width or height (as a layout box does) stretches the frame to that
// size at the scale fitToContainer chose; scale writes are ignored.
class StarViewFakeUI : public platform::Sprite {
public:
    inline static const std::array<QString, 9> PARTS {QStringLiteral("tl"), QStringLiteral("tc"), QStringLiteral("tr"),
                                                      QStringLiteral("ml"), QStringLiteral("mc"), QStringLiteral("mr"),
                                                      QStringLiteral("bl"), QStringLiteral("bc"), QStringLiteral("br")};

    // asset: a new StarViewUIAsset.
    explicit StarViewFakeUI(platform::DisplayObjectPtr asset);
    ~StarViewFakeUI() override;

    // Scales the display by the smaller of W / asset width and H / asset
    // height and stretches the frame to W × H.
    void fitToContainer(double width, double height);
    // "20. DEZEMBER" and "2012": the day and the German month in capitals, the year; local time.
    void setDate(double ms);
    // "09:05:07:042": hours, minutes, seconds and milliseconds, local time.
    void setTime(double ms);
    // The whole rounded angle and "°" ("135°"); an angle that is no number leaves the text.
    void setDegree(double degrees);
    // "LAT: 51.309020", "LNG: -9.476298": the first nine characters of each number's text.
    void setLatLng(double lat, double lng);

    // The viewing angle in degrees of a camera transform (its third column is
    // where it looks): 0 straight down, 90 at the horizon, 180 straight up.
    static double viewingAngle(const QMatrix4x4& orientation);
    static QString dayMonthText(double ms);
    static QString timeText(double ms);
    static QString degreeText(double degrees);
    static QString coordinateText(double value);

    double fitScale() const { return scale_; }
    double assetWidth() const { return assetWidth_; }
    double assetHeight() const { return assetHeight_; }
    platform::DisplayObjectPtr part(const QString& name) const;
    const platform::TextFieldPtr& dayMonthTxt() const { return dayMonthTxt_; }
    const platform::TextFieldPtr& yearTxt() const { return yearTxt_; }
    const platform::TextFieldPtr& timeTxt() const { return timeTxt_; }
    const platform::TextFieldPtr& degreeTxt() const { return degreeTxt_; }
    const platform::TextFieldPtr& latTxt() const { return latTxt_; }
    const platform::TextFieldPtr& lngTxt() const { return lngTxt_; }

    void setWidth(double w) override;
    void setHeight(double h) override;
    void setScaleX(double) override {}
    void setScaleY(double) override {}

private:
    void stretchTo(double unscaledWidth, double unscaledHeight);
    void stretchWidth(double unscaledWidth);
    void stretchHeight(double unscaledHeight);

    platform::DisplayObjectPtr asset_;
    double assetWidth_ = 0.0;
    double assetHeight_ = 0.0;
    double scale_ = 1.0;
    platform::TextFieldPtr dayMonthTxt_;
    platform::TextFieldPtr yearTxt_;
    platform::TextFieldPtr timeTxt_;
    platform::TextFieldPtr degreeTxt_;
    platform::TextFieldPtr latTxt_;
    platform::TextFieldPtr lngTxt_;
};

using StarViewFakeUIPtr = std::shared_ptr<StarViewFakeUI>;

} // namespace sky
