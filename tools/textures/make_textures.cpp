// Makes the globe scenes' textures into assets/textures/ from a seeded random
// source, so every run writes the same pixels:
//   EAT.jpg          the earth colour map, copied from the given earth picture
//                    (equirectangular, 2048 x 1024, longitude -180 at the left)
//   EAS.png          its specular map: water white, land black, 1024 x 512
//   TextureClouds.png  white clouds in the alpha channel, 2048 x 1024, seamless at +-180
//   Glow.png         a light-blue ring, clear inside 167 px, gone by 230 px, 512 x 512
//   PosX1 .. NegZ1   the star sky box: 6 x 1024 x 1024, black with seeded stars
//   PosX1sW .. NegZ1sW  the star-free sky box: 6 x 512 x 512, a dark gradient
//
// Usage: make_textures --earth /path/to/earth.jpg --out assets/textures [--only sky|gradient|...]
// The earth picture is Debian's xplanet-images earth.jpg (see assets/CREDITS.md).

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr double PI = 3.14159265358979323846;

// A small, fully specified generator (xorshift64*), the same on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t next()
    {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    // 0 <= x < 1
    double uniform() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }

private:
    std::uint64_t state_;
};

double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

double smoothstep(double a, double b, double x)
{
    const double t = clamp01((x - a) / (b - a));
    return t * t * (3 - 2 * t);
}

bool save(const QImage& image, const QString& dir, const QString& file)
{
    const QString path = QDir(dir).filePath(file);
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("wrote %s (%dx%d)\n", qPrintable(path), image.width(), image.height());
    return true;
}

// Water is the deep blue of the picture: blue clearly above red and green.
bool isWater(QRgb c)
{
    const int r = qRed(c);
    const int g = qGreen(c);
    const int b = qBlue(c);
    return b > r + 12 && b >= g && r < 90;
}

QImage specularMap(const QImage& earth)
{
    const QImage half =
        earth.scaled(1024, 512, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    QImage out(1024, 512, QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(half.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            dst[x] = isWater(src[x]) ? 0xFFFFFFFFu : 0xFF000000u;
    }
    return out;
}

// Value noise on a lattice that wraps around in x (period cellsX), so the
// picture joins at +-180 degrees; y does not wrap.
class WrappedNoise {
public:
    WrappedNoise(int cellsX, int cellsY, Random& random) : cellsX_(cellsX), cellsY_(cellsY)
    {
        values_.resize(static_cast<std::size_t>(cellsX) * static_cast<std::size_t>(cellsY + 1));
        for (double& v : values_)
            v = random.uniform();
    }
    // u, v in 0..1
    double at(double u, double v) const
    {
        const double fx = u * cellsX_;
        const double fy = v * cellsY_;
        const int x0 = static_cast<int>(std::floor(fx));
        const int y0 = std::min(static_cast<int>(std::floor(fy)), cellsY_ - 1);
        const double tx = smooth(fx - x0);
        const double ty = smooth(fy - y0);
        const double a = value(x0, y0);
        const double b = value(x0 + 1, y0);
        const double c = value(x0, y0 + 1);
        const double d = value(x0 + 1, y0 + 1);
        return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
    }

private:
    static double smooth(double t) { return t * t * (3 - 2 * t); }
    double value(int x, int y) const
    {
        const int wx = ((x % cellsX_) + cellsX_) % cellsX_;
        return values_[static_cast<std::size_t>(y) * static_cast<std::size_t>(cellsX_) + static_cast<std::size_t>(wx)];
    }
    int cellsX_;
    int cellsY_;
    std::vector<double> values_;
};

QImage clouds(std::uint64_t seed)
{
    Random random(seed);
    std::vector<WrappedNoise> octaves;
    for (int o = 0; o < 7; ++o)
        octaves.emplace_back(8 << o, 4 << o, random);
    QImage out(2048, 1024, QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        const double v = (y + 0.5) / out.height();
        // Fewer clouds over the poles, where the sphere squeezes the picture.
        const double lat = std::abs(0.5 - v) * 2;
        const double polar = 1.0 - 0.6 * smoothstep(0.7, 1.0, lat);
        for (int x = 0; x < out.width(); ++x) {
            const double u = (x + 0.5) / out.width();
            double sum = 0;
            double amp = 0.5;
            double total = 0;
            for (const WrappedNoise& n : octaves) {
                sum += n.at(u, v) * amp;
                total += amp;
                amp *= 0.55;
            }
            const double n = sum / total;
            const double a = smoothstep(0.48, 0.78, n) * 0.9 * polar;
            dst[x] = qRgba(255, 255, 255, static_cast<int>(std::lround(a * 255)));
        }
    }
    return out;
}

QImage glow()
{
    constexpr int SIZE = 512;
    constexpr double INNER = 167.0;
    constexpr double OUTER = 230.0;
    QImage out(SIZE, SIZE, QImage::Format_ARGB32);
    for (int y = 0; y < SIZE; ++y) {
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < SIZE; ++x) {
            const double r = std::hypot(x + 0.5 - SIZE / 2.0, y + 0.5 - SIZE / 2.0);
            double a = 0;
            if (r > INNER && r < OUTER) {
                const double t = (r - INNER) / (OUTER - INNER);
                // A soft inner edge of about two pixels, then a fall-off to nothing.
                a = smoothstep(0.0, 2.0, r - INNER) * (1 - t) * (1 - t) * 0.85;
            }
            dst[x] = qRgba(0x7E, 0xB5, 0xF5, static_cast<int>(std::lround(a * 255)));
        }
    }
    return out;
}

// The cube faces +x, -x, +y, -y, +z, -z: the direction at the face's centre,
// and the directions of the picture's right and up, as the cube map shows
// them from the inside (left-handed scene: right = up x forward).
struct Face {
    const char* name;
    std::array<double, 3> forward;
    std::array<double, 3> right;
    std::array<double, 3> up;
};

constexpr std::array<Face, 6> FACES {{
    {"PosX1", {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {"NegX1", {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {"PosY1", {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
    {"NegY1", {0, -1, 0}, {-1, 0, 0}, {0, 0, -1}},
    {"PosZ1", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    {"NegZ1", {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
}};

double dot(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The direction through pixel centre (px, py) of a face of `size` pixels.
std::array<double, 3> directionAt(const Face& f, int size, double px, double py)
{
    const double u = 2 * px / size - 1;
    const double v = 1 - 2 * py / size;
    std::array<double, 3> d {};
    for (int i = 0; i < 3; ++i)
        d[i] = f.forward[i] + u * f.right[i] + v * f.up[i];
    const double len = std::sqrt(dot(d, d));
    for (double& c : d)
        c /= len;
    return d;
}

// Stars placed uniformly on the sphere, each drawn into every face whose
// plane it projects onto (with a margin), so faces join without seams.
std::array<QImage, 6> starBox(std::uint64_t seed)
{
    constexpr int SIZE = 1024;
    constexpr int STARS = 2600;
    std::array<std::vector<float>, 6> light;
    for (auto& l : light)
        l.assign(SIZE * SIZE, 0.0f);
    Random random(seed);
    for (int s = 0; s < STARS; ++s) {
        const double z = 2 * random.uniform() - 1;
        const double phi = 2 * PI * random.uniform();
        const double rxy = std::sqrt(1 - z * z);
        const std::array<double, 3> d {rxy * std::cos(phi), z, rxy * std::sin(phi)};
        // Mostly faint stars, a few bright ones.
        const double m = random.uniform();
        const double brightness = 0.25 + 0.75 * std::pow(m, 6.0);
        const double radius = 0.6 + 1.4 * std::pow(m, 8.0);
        for (std::size_t fi = 0; fi < FACES.size(); ++fi) {
            const Face& f = FACES[fi];
            const double depth = dot(d, f.forward);
            if (depth <= 0.5)
                continue;
            const double u = dot(d, f.right) / depth;
            const double v = dot(d, f.up) / depth;
            const double px = (u + 1) / 2 * SIZE;
            const double py = (1 - v) / 2 * SIZE;
            const int reach = static_cast<int>(std::ceil(radius * 2.5));
            if (px < -reach || py < -reach || px > SIZE + reach || py > SIZE + reach)
                continue;
            for (int y = static_cast<int>(py) - reach; y <= static_cast<int>(py) + reach; ++y) {
                for (int x = static_cast<int>(px) - reach; x <= static_cast<int>(px) + reach; ++x) {
                    if (x < 0 || y < 0 || x >= SIZE || y >= SIZE)
                        continue;
                    const double dist = std::hypot(x + 0.5 - px, y + 0.5 - py);
                    const double g = std::exp(-(dist * dist) / (2 * radius * radius * 0.5));
                    float& cell = light[fi][static_cast<std::size_t>(y) * SIZE + static_cast<std::size_t>(x)];
                    cell = std::min(1.0f, cell + static_cast<float>(brightness * g));
                }
            }
        }
    }
    std::array<QImage, 6> out;
    for (std::size_t fi = 0; fi < FACES.size(); ++fi) {
        QImage img(SIZE, SIZE, QImage::Format_RGB32);
        for (int y = 0; y < SIZE; ++y) {
            auto* dst = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < SIZE; ++x) {
                const float l = light[fi][static_cast<std::size_t>(y) * SIZE + static_cast<std::size_t>(x)];
                const int c = static_cast<int>(std::lround(l * 255));
                // A faint blue cast for the dimmer stars.
                dst[x] = qRgb(std::min(255, c * 9 / 10), std::min(255, c * 19 / 20), c);
            }
        }
        out[fi] = img;
    }
    return out;
}

QRgb mix(QRgb a, QRgb b, double t)
{
    auto ch = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return qRgb(ch(qRed(a), qRed(b)), ch(qGreen(a), qGreen(b)), ch(qBlue(a), qBlue(b)));
}

// The star-free sky: the horizon's blue-grey rising to a dark zenith, a
// darker ground below the horizon. Only the elevation matters.
std::array<QImage, 6> gradientBox()
{
    constexpr int SIZE = 512;
    constexpr QRgb ZENITH = 0x060A14;
    constexpr QRgb HORIZON = 0x1C2A3A;
    constexpr QRgb BELOW = 0x0B0F16;
    std::array<QImage, 6> out;
    for (std::size_t fi = 0; fi < FACES.size(); ++fi) {
        QImage img(SIZE, SIZE, QImage::Format_RGB32);
        for (int y = 0; y < SIZE; ++y) {
            auto* dst = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < SIZE; ++x) {
                const double e = directionAt(FACES[fi], SIZE, x + 0.5, y + 0.5)[1]; // sine of the elevation
                dst[x] =
                    e >= 0 ? mix(HORIZON, ZENITH, std::pow(e, 0.55)) : mix(HORIZON, BELOW, smoothstep(0, 0.25, -e));
            }
        }
        out[fi] = img;
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption(
        {QStringLiteral("earth"), QStringLiteral("The earth picture (2048 x 1024 JPEG)."), QStringLiteral("file")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("The output folder."), QStringLiteral("dir")});
    parser.addOption({QStringLiteral("only"), QStringLiteral("One group: earth, clouds, glow, sky, gradient."),
                      QStringLiteral("group")});
    parser.process(app);
    const QString out = parser.value(QStringLiteral("out"));
    const QString only = parser.value(QStringLiteral("only"));
    if (out.isEmpty() || !QDir().mkpath(out)) {
        std::fprintf(stderr, "--out is needed\n");
        return 2;
    }
    auto wanted = [&only](const char* group) { return only.isEmpty() || only == QLatin1String(group); };
    bool ok = true;
    if (wanted("earth")) {
        const QString earthFile = parser.value(QStringLiteral("earth"));
        QImage earth(earthFile);
        if (earth.isNull() || earth.width() != 2048 || earth.height() != 1024) {
            std::fprintf(stderr, "--earth must name a 2048 x 1024 picture\n");
            return 2;
        }
        const QString target = QDir(out).filePath(QStringLiteral("EAT.jpg"));
        QFile::remove(target);
        ok = QFile::copy(earthFile, target) && ok;
        ok = save(specularMap(earth), out, QStringLiteral("EAS.png")) && ok;
    }
    if (wanted("clouds"))
        ok = save(clouds(27001), out, QStringLiteral("TextureClouds.png")) && ok;
    if (wanted("glow"))
        ok = save(glow(), out, QStringLiteral("Glow.png")) && ok;
    if (wanted("sky")) {
        const auto faces = starBox(27002);
        for (std::size_t i = 0; i < faces.size(); ++i)
            ok = save(faces[i], out, QString::fromLatin1(FACES[i].name) + QStringLiteral(".png")) && ok;
    }
    if (wanted("gradient")) {
        const auto faces = gradientBox();
        for (std::size_t i = 0; i < faces.size(); ++i)
            ok = save(faces[i], out, QString::fromLatin1(FACES[i].name) + QStringLiteral("sW.png")) && ok;
    }
    return ok ? 0 : 1;
}
