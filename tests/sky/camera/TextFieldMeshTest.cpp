#include "sky/camera/TextFieldMesh.h"

#include "platform/display/Create.h"
#include "platform/display/Matrix2D.h"
#include "platform/scene3d/PlaneGeometry.h"
#include "support/RuntimeTest.h"

#include <gtest/gtest.h>

namespace {

using sky::TextFieldMesh;

class TextFieldMeshTest : public testsupport::RuntimeTest {
protected:
    static sky::TextFieldProperties label()
    {
        sky::TextFieldProperties p;
        platform::TextFormat f;
        f.size = 40.0;
        f.color = 0xFFFFFF;
        f.bold = true;
        f.align = platform::TextAlign::Center;
        p.defaultTextFormat = f;
        p.wordWrap = false;
        p.multiline = false;
        return p;
    }
};

TEST_F(TextFieldMeshTest, TextureIsTheFieldMirroredAtPowerOfTwoSize)
{
    TextFieldMesh mesh(128, 45, label());
    mesh.setText(QStringLiteral("18:09"));
    ASSERT_EQ(mesh.bitmap()->width(), 128);
    ASSERT_EQ(mesh.bitmap()->height(), 64);
    const auto* plane = dynamic_cast<const platform::scene3d::PlaneGeometry*>(mesh.geometry().get());
    ASSERT_NE(plane, nullptr);
    EXPECT_FLOAT_EQ(plane->width(), 64.0f);
    EXPECT_FLOAT_EQ(plane->height(), 22.5f);
    EXPECT_TRUE(plane->upright());

    // The same field drawn unmirrored, then flipped: the label's pixels.
    platform::BitmapData plain(128, 64, true, 0x00000000u);
    auto holder = platform::create<platform::Sprite>();
    holder->addChild(mesh.textField());
    platform::Matrix2D m;
    m.a = 128.0 / 128.0;
    m.d = 64.0 / 45.0;
    plain.draw(*holder, m, std::nullopt, std::nullopt, true);
    const QImage flipped = plain.image().mirrored(true, false);
    int lit = 0;
    int differing = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) {
            const int a = qAlpha(mesh.bitmap()->image().pixel(x, y));
            lit += a > 128;
            differing += std::abs(a - qAlpha(flipped.pixel(x, y))) > 32;
        }
    EXPECT_GT(lit, 100);
    // Glyph edges antialias a little differently when drawn mirrored.
    EXPECT_LT(differing, lit / 4);
    // Not symmetric itself: the mirror is visible.
    int asymmetric = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x)
            asymmetric += std::abs(qAlpha(plain.image().pixel(x, y)) - qAlpha(mesh.bitmap()->image().pixel(x, y))) > 32;
    EXPECT_GT(asymmetric, 2 * differing);
}

TEST_F(TextFieldMeshTest, FacingTheOriginShowsThePlanesBackToTheCamera)
{
    // A label ahead of a camera at the origin, turned to face the origin:
    // the plane's front (-z) looks away, so the camera sees its back, which
    // the mirrored texture makes read correctly.
    TextFieldMesh mesh(128, 45, label());
    mesh.setPosition(QVector3D(0, 0, 1125));
    mesh.lookAt(QVector3D(0, 0, 0), QVector3D(0, 1, 0));
    const QVector3D front = mesh.sceneTransform().mapVector(QVector3D(0, 0, -1));
    EXPECT_GT(front.z(), 0.99f); // the front faces +z, away from the camera
    mesh.dispose();
    EXPECT_FALSE(mesh.textField());
    EXPECT_FALSE(mesh.bitmap());
    mesh.setText(QStringLiteral("after")); // harmless
}

} // namespace
