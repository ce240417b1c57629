// Renders the content pictures of assets/images/ from a job list, with the
// runtime's own drawing: svg illustrations through the named graphics, the
// Earth through the 3D layer on an offscreen OpenGL context. Run by
// tools/make_pictures.py (which prepares the install folder and the Earth
// map); the same inputs give the same files.
//
//   lumesta-pictures --install DIR --earth FILE --jobs FILE --out DIR
//
// Job lines ("#" starts a comment):
//   svg   NAME WxH src=GRAPHIC [focus=FX,FY] [opaque=0] [over=...]...
//   globe NAME WxH lon=DEG lat=DEG radius=PX [centre=X,Y] [sun=X,Y,Z]
//         [bg=GRAPHIC] [orbit=NODE,ARG] [iss=GRAPHIC,SIZE] [opaque=0] [over=...]...
//   over=GRAPHIC,X,Y,W,H[,DEG]   a graphic stretched over a rectangle (px),
//                                turned about its centre
#include "platform/Runtime.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Create.h"
#include "platform/display/Matrix2D.h"
#include "platform/graphics/NamedGraphics.h"
#include "platform/scene3d/BitmapTexture.h"
#include "platform/scene3d/Camera3D.h"
#include "platform/scene3d/ColorMaterial.h"
#include "platform/scene3d/Mesh.h"
#include "platform/scene3d/PointLight.h"
#include "platform/scene3d/SegmentSet.h"
#include "platform/scene3d/SphereGeometry.h"
#include "platform/scene3d/TextureMaterial.h"
#include "platform/scene3d/View3D.h"
#include "platform/scene3d/internal/OffscreenGl.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QTextStream>
#include <QXmlStreamReader>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>

using namespace platform;
using namespace platform::scene3d;

namespace {

constexpr double DEG = std::numbers::pi / 180.0;
constexpr float EARTH_RADIUS = 100.0f;
// The ISS flies about 420 km above a 6371 km Earth.
constexpr float ORBIT_RADIUS = EARTH_RADIUS * 6791.0f / 6371.0f;
constexpr double INCLINATION_DEG = 51.6;
constexpr float FIELD_OF_VIEW = 20.0f;
constexpr std::uint32_t FLOWN_COLOR = 0x7EB5F5;
constexpr std::uint32_t AHEAD_COLOR = 0xF67616;

struct Overlay {
    QString graphic;
    QRectF rect;
    double degrees = 0;
};

struct Job {
    QString kind;
    QString name;
    int width = 0;
    int height = 0;
    QMap<QString, QString> keys;
    std::vector<Overlay> overlays;
    int line = 0;
};

[[noreturn]] void fail(const Job& job, const QString& text)
{
    throw std::runtime_error(QStringLiteral("jobs line %1 (%2): %3").arg(job.line).arg(job.name, text).toStdString());
}

std::vector<double> numbers(const Job& job, const QString& key, qsizetype count)
{
    const QStringList parts = job.keys.value(key).split(QLatin1Char(','));
    if (parts.size() != count)
        fail(job, QStringLiteral("%1 needs %2 numbers").arg(key).arg(count));
    std::vector<double> out;
    for (const QString& p : parts) {
        bool ok = false;
        out.push_back(p.toDouble(&ok));
        if (!ok)
            fail(job, QStringLiteral("%1: not a number '%2'").arg(key, p));
    }
    return out;
}

double number(const Job& job, const QString& key, double fallback)
{
    return job.keys.contains(key) ? numbers(job, key, 1)[0] : fallback;
}

std::vector<Job> readJobs(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + path.toStdString());
    std::vector<Job> jobs;
    int lineNo = 0;
    QString pending;
    QTextStream in(&file);
    while (!in.atEnd()) {
        ++lineNo;
        QString line = in.readLine();
        line = line.left(line.indexOf(QLatin1Char('#')) < 0 ? line.size() : line.indexOf(QLatin1Char('#')));
        // A line ending in a backslash goes on in the next one.
        if (line.trimmed().endsWith(QLatin1Char('\\'))) {
            pending += line.trimmed().chopped(1) + QLatin1Char(' ');
            continue;
        }
        line = pending + line;
        pending.clear();
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        Job job;
        job.line = lineNo;
        if (words.size() < 3)
            fail(job, QStringLiteral("needs a kind, a name and a size"));
        job.kind = words[0];
        job.name = words[1];
        const QStringList size = words[2].split(QLatin1Char('x'));
        if (size.size() != 2 || size[0].toInt() <= 0 || size[1].toInt() <= 0)
            fail(job, QStringLiteral("bad size '%1'").arg(words[2]));
        job.width = size[0].toInt();
        job.height = size[1].toInt();
        for (qsizetype i = 3; i < words.size(); ++i) {
            const qsizetype eq = words[i].indexOf(QLatin1Char('='));
            if (eq <= 0)
                fail(job, QStringLiteral("bad word '%1'").arg(words[i]));
            const QString key = words[i].left(eq), value = words[i].mid(eq + 1);
            if (key == QLatin1String("over")) {
                const QStringList p = value.split(QLatin1Char(','));
                if (p.size() != 5 && p.size() != 6)
                    fail(job, QStringLiteral("over needs a graphic and 4 or 5 numbers"));
                job.overlays.push_back({p[0],
                                        QRectF(p[1].toDouble(), p[2].toDouble(), p[3].toDouble(), p[4].toDouble()),
                                        p.size() == 6 ? p[5].toDouble() : 0.0});
            } else {
                job.keys.insert(key, value);
            }
        }
        jobs.push_back(job);
    }
    return jobs;
}

// The matrix that stretches a graphic of `size` over `rect`, turned by
// `degrees` about the rectangle's centre.
Matrix2D fitMatrix(QSizeF size, const QRectF& rect, double degrees)
{
    const double sx = rect.width() / size.width(), sy = rect.height() / size.height();
    const double c = std::cos(degrees * DEG), s = std::sin(degrees * DEG);
    const double a = sx * c, b = sx * s, cc = -sy * s, d = sy * c;
    const QPointF centre = rect.center();
    const double tx = centre.x() - (a * size.width() / 2 + cc * size.height() / 2);
    const double ty = centre.y() - (b * size.width() / 2 + d * size.height() / 2);
    return Matrix2D {a, b, cc, d, tx, ty};
}

// The size the graphic's file declares (its root's width and height), not
// the bounds of its drawing, which may reach past it.
QSizeF graphicSize(const QString& graphic)
{
    QFile file(NamedGraphics::fileFor(graphic));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the graphic " + graphic.toStdString());
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            const QSizeF size(xml.attributes().value(QStringLiteral("width")).toDouble(),
                              xml.attributes().value(QStringLiteral("height")).toDouble());
            if (size.isEmpty())
                break;
            return size;
        }
    }
    throw std::runtime_error("the graphic " + graphic.toStdString() + " declares no size");
}

// A graphic drawn so that it covers the whole picture, cut at the sides (or
// at top and bottom) around the focus point (0..1 of the graphic).
void drawCover(BitmapData& target, const QString& graphic, QPointF focus)
{
    const DisplayObjectPtr g = NamedGraphics::create(graphic);
    const QSizeF size = graphicSize(graphic);
    const double s = std::max(target.width() / size.width(), target.height() / size.height());
    const double tx = (target.width() - size.width() * s) * focus.x();
    const double ty = (target.height() - size.height() * s) * focus.y();
    target.draw(*g, Matrix2D {s, 0, 0, s, tx, ty}, std::nullopt, std::nullopt, true);
}

void drawOverlays(BitmapData& target, const std::vector<Overlay>& overlays)
{
    for (const Overlay& o : overlays) {
        const DisplayObjectPtr g = NamedGraphics::create(o.graphic);
        target.draw(*g, fitMatrix(graphicSize(o.graphic), o.rect, o.degrees), std::nullopt, std::nullopt, true);
    }
}

// A point of the globe in its own space: latitude and longitude in degrees,
// laid out as the sphere's texture (equirectangular, 180° W at u = 0).
QVector3D globePoint(double latDeg, double lonDeg, float radius)
{
    const double theta = 2 * std::numbers::pi * (lonDeg + 180.0) / 360.0;
    const double phi = std::numbers::pi * (90.0 - latDeg) / 180.0;
    return QVector3D(static_cast<float>(std::sin(phi) * std::cos(theta)), static_cast<float>(std::cos(phi)),
                     static_cast<float>(std::sin(phi) * std::sin(theta))) *
           radius;
}

// The sub-point of the orbit at `argDeg` past the ascending node at `nodeDeg`
// (a circular orbit; the Earth's turn while it is flown is left out).
QVector3D orbitPoint(double nodeDeg, double argDeg)
{
    const double i = INCLINATION_DEG * DEG, u = argDeg * DEG;
    const double lat = std::asin(std::sin(i) * std::sin(u)) / DEG;
    const double lon = nodeDeg + std::atan2(std::cos(i) * std::sin(u), std::cos(u)) / DEG;
    return globePoint(lat, lon, ORBIT_RADIUS);
}

// The rotation about one axis, of the two signs, that brings `from` nearest
// to `to`.
float bestTurn(Object3D& node, void (Object3D::*set)(float), float degrees, const QVector3D& from, const QVector3D& to)
{
    (node.*set)(degrees);
    const float plus = QVector3D::dotProduct(node.transform().map(from).normalized(), to);
    (node.*set)(-degrees);
    const float minus = QVector3D::dotProduct(node.transform().map(from).normalized(), to);
    const float chosen = plus >= minus ? degrees : -degrees;
    (node.*set)(chosen);
    return chosen;
}

class GlobeScene {
public:
    GlobeScene(Runtime& runtime, const Job& job, const std::shared_ptr<BitmapData>& earth)
    {
        view_ = create<View3D>();
        view_->setWidth(job.width);
        view_->setHeight(job.height);
        view_->setBackgroundColor(0x000000);
        runtime.stage().addChild(view_);

        const double lat = number(job, QStringLiteral("lat"), 0), lon = number(job, QStringLiteral("lon"), 0);
        tilt_ = std::make_shared<Object3D>();
        spin_ = std::make_shared<Object3D>();
        tilt_->addChild(spin_);
        view_->scene()->addChild(tilt_);
        // Longitude first (about the axis), then latitude (towards the camera,
        // which looks along +z from the -z side).
        const QVector3D facing = globePoint(lat, lon, 1.0f);
        const QVector3D onEquator = globePoint(0, lon, 1.0f);
        const float spinDeg = static_cast<float>(std::fmod(lon - 90.0 + 360.0, 360.0));
        bestTurn(*spin_, &Object3D::setRotationY, spinDeg, onEquator, QVector3D(0, 0, -1));
        bestTurn(*tilt_, &Object3D::setRotationX, static_cast<float>(lat), spin_->transform().map(facing),
                 QVector3D(0, 0, -1));

        light_ = std::make_shared<PointLight>();
        light_->setAmbient(number(job, QStringLiteral("ambient"), 0.22));
        light_->setDiffuse(1.1f);
        light_->setSpecular(0.0f);
        const std::vector<double> sun = job.keys.contains(QStringLiteral("sun"))
                                            ? numbers(job, QStringLiteral("sun"), 3)
                                            : std::vector {-1.0, 0.6, -1.0};
        light_->setPosition(
            QVector3D(static_cast<float>(sun[0]), static_cast<float>(sun[1]), static_cast<float>(sun[2])).normalized() *
            20000.0f);
        view_->scene()->addChild(light_);

        earthMaterial_ = std::make_shared<TextureMaterial>(std::make_shared<BitmapTexture>(earth));
        earthMaterial_->setLight(light_);
        earthMaterial_->setSpecular(0.0f);
        globe_ = std::make_shared<Mesh>(std::make_shared<SphereGeometry>(EARTH_RADIUS, 96, 64), earthMaterial_);
        spin_->addChild(globe_);

        if (job.keys.contains(QStringLiteral("orbit"))) {
            const std::vector<double> o = numbers(job, QStringLiteral("orbit"), 2);
            node_ = o[0];
            arg_ = o[1];
            ring_ = std::make_shared<SegmentSet>();
            spin_->addChild(ring_);
            paintRing(false);
        }

        // Camera: off the axis so that the globe's centre lands on `centre`,
        // at the distance that gives it `radius` pixels.
        const double radiusPx = number(job, QStringLiteral("radius"), job.height * 0.4);
        const std::vector<double> centre = job.keys.contains(QStringLiteral("centre"))
                                               ? numbers(job, QStringLiteral("centre"), 2)
                                               : std::vector {job.width / 2.0, job.height / 2.0};
        const double t = std::tan(FIELD_OF_VIEW / 2 * DEG);
        const double distance = EARTH_RADIUS * (job.height / 2.0) / (radiusPx * t);
        const double aspect = static_cast<double>(job.width) / job.height;
        const double ndcX = (centre[0] - job.width / 2.0) / (job.width / 2.0);
        const double ndcY = (job.height / 2.0 - centre[1]) / (job.height / 2.0);
        auto camera = view_->camera();
        CameraLens lens = camera->lens();
        lens.fieldOfView = FIELD_OF_VIEW;
        lens.nearPlane = static_cast<float>(std::max(1.0, distance - 3 * EARTH_RADIUS));
        lens.farPlane = static_cast<float>(distance * 2 + 3 * EARTH_RADIUS);
        camera->setLens(lens);
        camera->setPosition(QVector3D(static_cast<float>(-ndcX * distance * t * aspect),
                                      static_cast<float>(-ndcY * distance * t), static_cast<float>(-distance)));
        view_->setWidth(job.width); // the lens takes the view's aspect again
    }

    // Where the ISS is, in picture pixels (only with an orbit).
    std::optional<QPointF> issPoint() const
    {
        if (!ring_)
            return std::nullopt;
        return view_->project(spin_->sceneTransform().map(orbitPoint(node_, arg_)));
    }

    // The mask pass: the globe and its orbit in plain white.
    void setMask(bool mask)
    {
        if (mask)
            globe_->setMaterial(std::make_shared<ColorMaterial>(0xFFFFFF));
        else
            globe_->setMaterial(earthMaterial_);
        if (ring_)
            paintRing(mask);
    }

    void remove() { view_->parent()->removeChild(view_.get()); }

private:
    void paintRing(bool white)
    {
        ring_->removeAllSegments();
        // The orbit flown in light blue, the orbit to come in orange, each a
        // quarter turn; the rest of the ring is not drawn.
        constexpr int STEPS = 90;
        for (int k = 0; k < STEPS; ++k) {
            const double a0 = arg_ - 90.0 + k, a1 = a0 + 1.0;
            const std::uint32_t color = white ? 0xFFFFFF : (a0 < arg_ ? FLOWN_COLOR : AHEAD_COLOR);
            ring_->addSegment({orbitPoint(node_, a0), orbitPoint(node_, a1), color, color, 4.0f, 4.0f});
        }
        for (int k = 0; k < STEPS; ++k) {
            const double a0 = arg_ + k, a1 = a0 + 1.0;
            const std::uint32_t color = white ? 0xFFFFFF : AHEAD_COLOR;
            ring_->addSegment({orbitPoint(node_, a0), orbitPoint(node_, a1), color, color, 4.0f, 4.0f});
        }
    }

    std::shared_ptr<View3D> view_;
    std::shared_ptr<Object3D> tilt_;
    std::shared_ptr<Object3D> spin_;
    std::shared_ptr<PointLight> light_;
    std::shared_ptr<TextureMaterial> earthMaterial_;
    std::shared_ptr<Mesh> globe_;
    std::shared_ptr<SegmentSet> ring_;
    double node_ = 0;
    double arg_ = 0;
};

// The globe on black and its coverage, joined into one picture with alpha.
QImage renderGlobe(Runtime& runtime, OffscreenGl& gl, const Job& job, const std::shared_ptr<BitmapData>& earth,
                   std::vector<Overlay>& overlays)
{
    runtime.stage().setSize(job.width, job.height);
    GlobeScene scene(runtime, job, earth);
    if (job.keys.contains(QStringLiteral("iss"))) {
        const QStringList p = job.keys.value(QStringLiteral("iss")).split(QLatin1Char(','));
        const std::optional<QPointF> at = scene.issPoint();
        if (p.size() != 2 || !at)
            fail(job, QStringLiteral("iss needs a graphic, a size and an orbit"));
        const double size = p[1].toDouble();
        overlays.insert(overlays.begin(), Overlay {p[0], QRectF(at->x() - size / 2, at->y() - size / 2, size, size),
                                                   number(job, QStringLiteral("issturn"), 0)});
    }
    const QImage colour = gl.renderStage(runtime.stage(), 0x000000).convertToFormat(QImage::Format_RGB32);
    scene.setMask(true);
    const QImage mask = gl.renderStage(runtime.stage(), 0x000000).convertToFormat(QImage::Format_RGB32);
    scene.remove();
    if (colour.size() != QSize(job.width, job.height))
        fail(job, QStringLiteral("the 3D layer gave a picture of another size"));
    QImage out(job.width, job.height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < job.height; ++y) {
        const auto* c = reinterpret_cast<const QRgb*>(colour.constScanLine(y));
        const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < job.width; ++x) {
            const int a = std::max({qRed(m[x]), qGreen(m[x]), qBlue(m[x])});
            o[x] = qRgba(std::min(a, qRed(c[x])), std::min(a, qGreen(c[x])), std::min(a, qBlue(c[x])), a);
        }
    }
    return out;
}

QImage renderJob(Runtime& runtime, OffscreenGl* gl, const Job& job, const std::shared_ptr<BitmapData>& earth)
{
    BitmapData picture(job.width, job.height, true, 0x00000000u);
    std::vector<Overlay> overlays = job.overlays;
    if (job.kind == QLatin1String("svg")) {
        if (!job.keys.contains(QStringLiteral("src")))
            fail(job, QStringLiteral("svg needs src="));
        const std::vector<double> focus = job.keys.contains(QStringLiteral("focus"))
                                              ? numbers(job, QStringLiteral("focus"), 2)
                                              : std::vector {0.5, 0.5};
        drawCover(picture, job.keys.value(QStringLiteral("src")), QPointF(focus[0], focus[1]));
    } else if (job.kind == QLatin1String("globe")) {
        if (!gl)
            fail(job, QStringLiteral("no OpenGL context (run under xvfb-run)"));
        if (job.keys.contains(QStringLiteral("bg")))
            drawCover(picture, job.keys.value(QStringLiteral("bg")), QPointF(0.5, 0.5));
        const BitmapData globe(renderGlobe(runtime, *gl, job, earth, overlays));
        picture.draw(globe);
    } else {
        fail(job, QStringLiteral("unknown kind '%1'").arg(job.kind));
    }
    drawOverlays(picture, overlays);
    const bool opaque = number(job, QStringLiteral("opaque"), 1) != 0;
    return picture.image().convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption(
        {QStringLiteral("install"), QStringLiteral("folder holding assets/graphics"), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("earth"), QStringLiteral("the Earth map"), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("jobs"), QStringLiteral("the job list"), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("folder of the pictures"), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("only"), QStringLiteral("render this picture alone"), QStringLiteral("NAME")});
    parser.addHelpOption();
    parser.process(app);
    try {
        RuntimeOptions options;
        options.installDir = parser.value(QStringLiteral("install"));
        Runtime runtime(options);
        const std::vector<Job> jobs = readJobs(parser.value(QStringLiteral("jobs")));
        QImage earthImage(parser.value(QStringLiteral("earth")));
        if (earthImage.isNull())
            throw std::runtime_error("cannot read the Earth map " +
                                     parser.value(QStringLiteral("earth")).toStdString());
        const auto earth = std::make_shared<BitmapData>(earthImage.convertToFormat(QImage::Format_RGB32));
        std::unique_ptr<OffscreenGl> gl = OffscreenGl::create(16);
        if (!gl)
            gl = OffscreenGl::create(4);
        const QDir out(parser.value(QStringLiteral("out")));
        const QString only = parser.value(QStringLiteral("only"));
        for (const Job& job : jobs) {
            if (!only.isEmpty() && job.name != only)
                continue;
            const QImage image = renderJob(runtime, gl.get(), job, earth);
            // Quality 0: the strongest compression; no text chunks, so the
            // same pixels give the same file.
            const QString file = out.filePath(job.name + QStringLiteral(".png"));
            if (!image.save(file, "PNG", 0))
                throw std::runtime_error("cannot write " + file.toStdString());
            std::printf("%s %dx%d\n", qPrintable(job.name), job.width, job.height);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lumesta-pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
