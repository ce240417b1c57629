#pragma once

#include "app/records/LinkVO.h"
#include "sky/globe/ButtonPlane.h"
#include "sky/globe/GlobeScene.h"

#include <QStringList>

#include <vector>

namespace sky {

// The globe menu: the globe scene with one label plane per link on a ring
// around the Earth (radius 350, plane i at ring angle i x 360 / n, turned to
// face outward, heading -angle). The camera starts at pan 180 on the -z
// side, so plane 0 faces the user first; the tilt stays within
// -10 + tiltOffset ... 10 + tiltOffset and sinks back toward tiltOffset
// after a drag.
//
// A tap on the plane that faces the camera (|pan - heading|, both brought
// into 0..360, strictly between 160 and 200) dispatches the bubbling
// "NAV_TO_PAGE" with the plane's link id and data. A tap whose release lies
// more than 10 x scaling px from its press is a drag and opens nothing.
//
// Hosted as GlobeScene tells: PlanetNavi(w, h, offsetY, tiltOffset),
// init(labels, links), RENDER_START, pause(false), resizeTo, die.
class PlanetNavi : public GlobeScene {
public:
    static constexpr float RING_RADIUS = 350.0f;
    static constexpr int TEXTURE_WIDTH = 512;
    static constexpr int TEXTURE_HEIGHT = 256;
    static constexpr float PLANE_WIDTH = 300.0f;
    static constexpr float PLANE_HEIGHT = 150.0f;

    PlanetNavi(double width, double height, double offsetY = 0.0, double tiltOffset = 6.0);
    ~PlanetNavi() override;

    // Keeps the labels and links (pairs by position; the shorter list decides
    // how many planes there are), builds the scene and the ring. Rendering
    // starts with pause(false). A second call does nothing.
    void init(const QStringList& labels, const std::vector<app::LinkVO>& links);
    void die() override;

    const QStringList& labels() const { return labels_; }
    const std::vector<app::LinkVO>& links() const { return links_; }
    const std::vector<ButtonPlanePtr>& planes() const { return planes_; }
    // Whether plane `heading` (degrees) faces a camera at `pan` (degrees).
    static bool facesCamera(double pan, double heading);

private:
    void onPlaneTap(const ButtonPlane& plane);

    QStringList labels_;
    std::vector<app::LinkVO> links_;
    std::vector<ButtonPlanePtr> planes_;
    std::vector<platform::ListenerId> tapListeners_;
};

} // namespace sky
