/*
 * Builds one labelled billboard: the constructor writes the name into the borrowed label graphic,
 * draws the graphic into a bitmap and shows that on a plane at the sphere position. The page makes
 * the graphic beforehand with createLabelAsset, and drawLabel finds its text field by the name
 * txt. Later zoomIn and zoomOut alternate by the zoom state and leave the motion to moveTo. die
 * stops the motion and takes the label apart; dispose runs it before the base class's own
 * disposal.
 */
#include "sky/skyview/Star3D.h"

#include "app/style/BoldFont.h"
#include "app/style/StyleDefinition.h"
#include "platform/Runtime.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Matrix2D.h"
#include "platform/filters/ColorTransform.h"
#include "platform/graphics/NamedGraphics.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tweens.h"
#include "sky/skyview/GraphicTextField.h"
#include "toolkit/utils/DisplayObjectUtils.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sky {

using namespace platform::literals;

namespace {

// Null when no runtime is current, so callers must check before using the engine.
platform::Tweens* tweens()
{
    platform::Runtime* runtime = platform::Runtime::current();
    return runtime ? &runtime->tweens() : nullptr;
}

} // namespace

Star3D::Star3D(QString identifier, QString nameGer, QVector3D spherePosition, QVector3D zoomedPosition,
               platform::DisplayObjectContainer& labelAsset)
    : identifier_(std::move(identifier)),
      nameGer_(std::move(nameGer)),
      spherePosition_(spherePosition),
      zoomedPosition_(zoomedPosition)
{
    drawLabel(labelAsset);
    setPosition(spherePosition_);
    setPickable(true);
}

Star3D::~Star3D() = default;

platform::DisplayObjectPtr Star3D::createLabelAsset()
{
    platform::DisplayObjectPtr asset = platform::NamedGraphics::create("StarAsset"_graphic);
    if (auto* parts = dynamic_cast<platform::DisplayObjectContainer*>(asset.get())) {
        platform::TextFormat format;
        format.font = app::BoldFont::name();
        format.bold = true;
        format.size = LABEL_TEXT_SIZE;
        format.color = app::StyleDefinition::LIGHT_BLUE;
        format.align = platform::TextAlign::Right;
        GraphicTextField::replace(*parts, QStringLiteral("txt"), format);
    }
    return asset;
}

bool Star3D::isSolarSystemBody(const QString& identifier)
{
    // The case must match here, so "sun" is not found, while PlanetContentBox lowers the key
    // before it compares.
    static const std::array<QString, 7> names {
        QStringLiteral("Sun"),    QStringLiteral("Moon"), QStringLiteral("Venus"),  QStringLiteral("Jupiter"),
        QStringLiteral("Saturn"), QStringLiteral("Mars"), QStringLiteral("Mercury")};
    return std::find(names.begin(), names.end(), identifier) != names.end();
}

int Star3D::powerOfTwoAtLeast(double value)
{
    int size = 1;
    // Doubling stops at 16384 even for larger values. A value of 100 gives 128, 64 stays 64, and 0
    // or a negative value gives 1.
    while (size < value && size < (1 << 14))
        size *= 2;
    return size;
}

void Star3D::drawLabel(platform::DisplayObjectContainer& labelAsset)
{
    auto field = std::dynamic_pointer_cast<platform::TextField>(labelAsset.getChildByName(QStringLiteral("txt")));
    if (field)
        field->setText(nameGer_);

    // The label's own pixels: from where the right-aligned name starts to the star symbol's end.
    QRectF rect = toolkit::DisplayObjectUtils::getBounds(labelAsset);
    // Moving the left edge keeps the right one, so only the empty space before the name is cut: a
    // field 300 wide with text 120 wide moves the edge by 180.
    if (field)
        rect.setLeft(rect.left() + std::max(0.0, field->width() - field->textWidth()));
    rect.setHeight(std::min(rect.height(), MAX_LABEL_HEIGHT));
    labelRect_ = rect;

    // The sides are rounded up from half the label, so a label 200 by 70 needs 100 by 35 and gets
    // a bitmap of 128 by 64; the rest stays transparent.
    const int width = powerOfTwoAtLeast(rect.width() / 2.0);
    const int height = powerOfTwoAtLeast(rect.height() / 2.0);
    picture_ = std::make_shared<platform::BitmapData>(width, height, true, 0x00000000u);
    // Half size and mirrored: the label's right edge at the bitmap's left edge.
    const platform::Matrix2D matrix {-0.5, 0.0, 0.0, 0.5, 0.5 * rect.right(), -0.5 * rect.top()};
    std::optional<platform::ColorTransform> tint;
    if (isSolarSystemBody(identifier_))
        tint = platform::ColorTransform::tint(0xFFFFFF);
    picture_->draw(labelAsset, matrix, tint, std::nullopt, true);

    texture_ = std::make_shared<platform::scene3d::BitmapTexture>(picture_);
    labelMaterial_ = std::make_shared<platform::scene3d::TextureMaterial>(texture_, false, false);
    labelMaterial_->setAlphaBlending(true);
    labelMaterial_->setBothSides(true);
    // The plane has the bitmap's sides, so one texture pixel covers one unit of the scene.
    plane_ = std::make_shared<platform::scene3d::PlaneGeometry>(static_cast<float>(width), static_cast<float>(height),
                                                                1, 1, true, QPointF(HANG_X, height / 2.0));
    setGeometry(plane_);
    setMaterial(labelMaterial_);
}

void Star3D::zoomIn()
{
    if (dead_ || zoomState_ != ZOOM_OUT)
        return;
    // The state changes when the move starts, not when it ends, so a zoomOut during the way in is
    // accepted and turns the body back.
    zoomState_ = ZOOM_IN;
    moveTo(zoomedPosition_, true);
}

void Star3D::zoomOut()
{
    if (dead_ || zoomState_ != ZOOM_IN)
        return;
    zoomState_ = ZOOM_OUT;
    moveTo(spherePosition_, false);
}

void Star3D::moveTo(const QVector3D& target, bool announce)
{
    platform::Tweens* engine = tweens();
    if (!engine) {
        setPosition(target);
        return;
    }
    // A move still running would pull the same x, y and z towards its old target, so it is stopped
    // before the new one starts.
    engine->killTweensOf(*this);
    platform::TweenOptions options;
    options.ease = platform::Ease::QuintOut;
    if (announce) {
        // The callback holds a bare this, so die has to stop the tweens before it releases
        // anything.
        options.onComplete = [this] {
            platform::Event done(ZOOM_IN_COMPLETE);
            dispatchEvent(done);
        };
    }
    engine->to(
        *this, ZOOM_SECONDS,
        {{QStringLiteral("x"), target.x()}, {QStringLiteral("y"), target.y()}, {QStringLiteral("z"), target.z()}},
        options);
}

void Star3D::die()
{
    if (dead_)
        return;
    dead_ = true;
    if (platform::Tweens* engine = tweens())
        engine->killTweensOf(*this);
    setPickable(false);
    // The mesh lets go of geometry and material before these are disposed of, so it does not keep
    // pointing at released ones.
    setGeometry(nullptr);
    setMaterial(nullptr);
    if (labelMaterial_)
        labelMaterial_->dispose();
    if (texture_)
        texture_->dispose();
    labelMaterial_.reset();
    texture_.reset();
    plane_.reset();
    picture_.reset();
    // After die the identifier and the name read as empty; a caller that still needs them must
    // copy them earlier.
    identifier_.clear();
    nameGer_.clear();
}

void Star3D::dispose()
{
    die();
    Mesh::dispose();
}

} // namespace sky
