#pragma once

#include "platform/display/Sprite.h"
#include "toolkit/layout/SizeInput.h"
#include "toolkit/layout/SizeValue.h"

#include <QRectF>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace toolkit {

class LayoutGroup;
class LayoutSkin;

class LayoutItem;
using LayoutItemPtr = std::shared_ptr<LayoutItem>;

// A layout box: a sprite with a desired outer size (pixels, percent of its
// layout parent's inner box, or unset), four margins between its outer and
// inner box, an alignment in its parent, an ordered list of child boxes, a
// background skin and at most one plain display object fitted into its inner
// box keeping its aspect ratio.
//
// Layout runs only on request: updateLayout() computes this box and its
// subtree. Reading width()/height() gives the outer box of the last pass;
// writing them defines the desired size without laying out; scale writes are
// ignored, a box is never scaled.
//
// Make boxes with platform::create<T>(...): its postConstruct() step builds
// the layers (initDisplayList, which subclasses override) and runs the first
// layout pass; a subclass's constructor sets its own fields before that.
//
// Display layers, bottom to top: background (the skin), debug drawing (no
// pointer input), child boxes, and the display layer (the fitted object and
// whatever a subclass adds).
//
// Ownership: a box owns its child boxes (list and child layer), its skin and
// its fitted object; it knows its layout parent and its group weakly. die()
// destroys the subtree once, cuts every registration the box owns
// (dropRegistrations), and leaves the box empty: a destroyed box is never
// laid out again (updateLayout does nothing) and a second die() does nothing.
class LayoutItem : public platform::Sprite {
public:
    explicit LayoutItem(const SizeInput& width = {}, const SizeInput& height = {});
    ~LayoutItem() override;

    // Second construction step, run by platform::create: initDisplayList,
    // then one layout pass.
    void postConstruct();

    // Margins in pixels between the outer and the inner box.
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    double spacingH() const { return left + right; }
    double spacingV() const { return top + bottom; }

    // Debug drawing: the outer box filled at debugAlpha and the inner box
    // outlined; nothing at 0. The image widget uses it as its backdrop.
    std::uint32_t debugColor = 0;
    double debugAlpha = 0.0;
    // Off: the debug drawing is the fill alone, without the inner outline
    // (a backdrop made of it shows no border).
    bool debugOutline = true;

    // Alignment of the fitted object in the inner box; none means "CENTER"
    // and "MIDDLE", an empty word leaves that coordinate untouched.
    std::optional<QString> childAlignH;
    std::optional<QString> childAlignV;

    // One layout pass over this box and its subtree.
    virtual void updateLayout();
    // The resolved desired outer width and height in pixels (desired sizes
    // only: a percent resolves against the layout parents' desired sizes,
    // never their laid-out boxes).
    virtual double calcWidth();
    virtual double calcHeight();
    // Destroys the box. Subclasses release their own parts first and call this last.
    virtual void die();

    void defineOuterWidth(const SizeInput& value);
    void defineOuterHeight(const SizeInput& value);
    // Both, then a layout pass.
    void defineOuterSize(const SizeInput& width = {}, const SizeInput& height = {});
    // The desired sizes themselves; a subclass may scale a pixel value in
    // place before its first layout.
    SizeValue& desiredWidth() { return desiredWidth_; }
    SizeValue& desiredHeight() { return desiredHeight_; }
    bool hasWidthDef() const { return hasWidthDef_; }
    bool hasHeightDef() const { return hasHeightDef_; }

    // Results of the last pass: the outer box (width and height) and the
    // inner box at (left, top), in this box's coordinates.
    const QRectF& outerRect() const { return outerRect_; }
    const QRectF& innerRect() const { return innerRect_; }

    // Appends the box to the child list and the child layer; this box becomes its layout parent.
    void addLayoutChild(const LayoutItemPtr& child);
    // Detaches and destroys one child; nothing for null or a box that is not a child.
    void removeLayoutChild(const LayoutItemPtr& child);
    // Detaches and destroys every child, first to last.
    void removeAllLayoutChildren();
    const std::vector<LayoutItemPtr>& layoutChildren() const { return layoutChildren_; }

    // Remembers the box as the single child, removes all children, then adds it.
    void setSingleChild(const LayoutItemPtr& child);
    const LayoutItemPtr& singleChild() const { return singleChild_; }
    // setSingleChild of the box that wrapDisplayObject makes of the arguments.
    void createSingleChild(const platform::DisplayObjectPtr& object, const SizeInput& width = {},
                           const SizeInput& height = {}, const QString& alignH = QString(),
                           const QString& alignV = QString());

    // Defines the box as the object's displayed size (and lays out), removes
    // all children, then fits the object.
    void setSimpleDisplay(const platform::DisplayObjectPtr& object);
    // The fitted object, or null.
    const platform::DisplayObjectPtr& simpleDisplay() const { return simpleDisplay_; }
    // Writing the fitted object: the previous one leaves the display layer,
    // the new one (if any) joins it; fitted at the next pass.
    void replaceSimpleDisplay(const platform::DisplayObjectPtr& object);

    // The background skin, resized to the outer box at every pass. Writing
    // takes the previous skin out without destroying it.
    const std::shared_ptr<LayoutSkin>& backgroundSkin() const { return backgroundSkin_; }
    void setBackgroundSkin(const std::shared_ptr<LayoutSkin>& skin);

    // Where the box sits in its parent's inner box. A written word is
    // upper-cased and taken only from H_LIST (V_LIST); others are ignored.
    const QString& alignH() const { return alignH_; }
    const QString& alignV() const { return alignV_; }
    void setAlignH(const QString& word);
    void setAlignV(const QString& word);

    // The box this box's percents resolve against. Written directly (without
    // addLayoutChild), it is used for resolving only: that box neither shows,
    // lays out nor destroys this one.
    LayoutItemPtr layoutParent() const { return layoutParent_.lock(); }
    void setLayoutParent(const LayoutItemPtr& parent) { layoutParent_ = parent; }
    std::shared_ptr<LayoutGroup> groupOwner() const { return groupOwner_.lock(); }
    void setGroupOwner(const std::shared_ptr<LayoutGroup>& group);

    bool isGroupItem() const { return !groupOwner_.expired(); }
    // Whether the layout parent is a scroll box (whose pane measures its height).
    bool isScrollPane() const;
    // The topmost box reached through the layout parents (this box when it has none).
    LayoutItemPtr layoutRoot();
    bool isLayoutRoot() const { return layoutParent_.expired(); }
    // Whether die() has run.
    bool destroyed() const { return destroyed_; }

    const platform::SpritePtr& backgroundContainer() const { return backgroundContainer_; }
    const platform::SpritePtr& debugContainer() const { return debugContainer_; }
    const platform::SpritePtr& childContainer() const { return childContainer_; }
    const platform::SpritePtr& displayContainer() const { return displayContainer_; }

    // A new box showing the object. A missing width (null, 0 or "") becomes
    // the object's displayed width times the scaling factor, and the object
    // is displayed at it; height likewise. The box sits in its future parent
    // by the words ("CENTER" and "MIDDLE" when empty).
    static LayoutItemPtr wrapDisplayObject(const platform::DisplayObjectPtr& object, SizeInput width = {},
                                           SizeInput height = {}, const QString& alignH = QString(),
                                           const QString& alignV = QString());

    double width() const override { return outerRect_.width(); }
    double height() const override { return outerRect_.height(); }
    void setWidth(double w) override { defineOuterWidth(w); }
    void setHeight(double h) override { defineOuterHeight(h); }
    void setScaleX(double) override {}
    void setScaleY(double) override {}

protected:
    // Creates the empty child list and the four layers, an invisible colour
    // skin and a random debug colour. A second run (the image widget does
    // it) takes the previous layers out and releases them.
    virtual void initDisplayList();
    // Redraws the debug layer.
    virtual void debugDraw();

    // Set by the scroll box, whose pane always measures its height.
    bool scrollContainer_ = false;

    QRectF outerRect_;
    QRectF innerRect_;

private:
    friend class LayoutGroup;

    double resolveDesired(bool horizontal) const;
    LayoutItemPtr self();

    SizeValue desiredWidth_;
    SizeValue desiredHeight_;
    bool hasWidthDef_ = false;
    bool hasHeightDef_ = false;
    QString alignH_;
    QString alignV_;
    std::weak_ptr<LayoutItem> layoutParent_;
    std::weak_ptr<LayoutGroup> groupOwner_;
    std::vector<LayoutItemPtr> layoutChildren_;
    LayoutItemPtr singleChild_;
    platform::DisplayObjectPtr simpleDisplay_;
    std::shared_ptr<LayoutSkin> backgroundSkin_;
    platform::SpritePtr backgroundContainer_;
    platform::SpritePtr debugContainer_;
    platform::SpritePtr childContainer_;
    platform::SpritePtr displayContainer_;
    bool destroyed_ = false;
};

} // namespace toolkit
