#include "platform/scene3d/internal/SceneRenderer.h"

#include "platform/core/Error.h"
#include "platform/scene3d/ColorMaterial.h"
#include "platform/scene3d/CubeTexture.h"
#include "platform/scene3d/Mesh.h"
#include "platform/scene3d/SegmentSet.h"
#include "platform/scene3d/SkyBox.h"
#include "platform/scene3d/TextureMaterial.h"
#include "platform/scene3d/View3D.h"

#include <QImage>

#include <algorithm>
#include <utility>
#include <vector>

namespace platform::scene3d {

namespace {

// GLSL ES 1.00; on desktop OpenGL Qt defines the precision words away.
// Light and view vectors are made in the vertex shader (high precision)
// and scaled down to about unit length: a fragment shader may only have
// 16-bit floats, which overflow when a vector of a few hundred scene units
// is squared.
const char* const meshVertex = R"(
attribute vec3 aPosition;
attribute vec3 aNormal;
attribute vec2 aUv;
uniform mat4 uMvp;
uniform mat4 uWorld;
uniform mat3 uNormalMatrix;
uniform vec3 uLightPos;
uniform vec3 uCameraPos;
uniform float uVectorScale;
varying vec3 vLightVector;
varying vec3 vViewVector;
varying vec3 vNormal;
varying vec2 vUv;
void main() {
    vec3 worldPos = (uWorld * vec4(aPosition, 1.0)).xyz;
    vLightVector = (uLightPos - worldPos) * uVectorScale;
    vViewVector = (uCameraPos - worldPos) * uVectorScale;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

const char* const meshFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec3 vLightVector;
varying vec3 vViewVector;
varying vec3 vNormal;
varying vec2 vUv;
uniform sampler2D uTexture;
uniform sampler2D uSpecularMap;
uniform float uUseTexture;
uniform vec4 uColor;
uniform float uAlpha;
uniform float uLit;
uniform float uUseSpecularMap;
uniform vec3 uLightColor;
uniform vec3 uLightStrength;   // ambient, diffuse, specular of the light
uniform vec3 uAmbientColor;
uniform float uAmbient;
uniform float uSpecular;
uniform float uGloss;
uniform float uOpaque;
void main() {
    // Colours are premultiplied by their alpha.
    vec4 base = uUseTexture > 0.5 ? texture2D(uTexture, vUv) : uColor;
    vec3 rgb = base.rgb;
    if (uLit > 0.5) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing)
            n = -n;
        vec3 l = normalize(vLightVector);
        vec3 v = normalize(vViewVector);
        vec3 h = normalize(l + v);
        float diffuse = max(dot(n, l), 0.0);
        float spec = diffuse > 0.0 ? pow(max(dot(n, h), 0.0), uGloss) : 0.0;
        float specStrength = uSpecular * uLightStrength.z;
        if (uUseSpecularMap > 0.5)
            specStrength *= texture2D(uSpecularMap, vUv).r;
        vec3 light = uLightColor * (uLightStrength.x * uAmbient * uAmbientColor + uLightStrength.y * diffuse);
        rgb = base.rgb * light + uLightColor * (specStrength * spec * base.a);
    }
    gl_FragColor = vec4(min(rgb, vec3(base.a)), base.a) * uAlpha;
    if (uOpaque > 0.5)
        gl_FragColor.a = 1.0;
    // The clear parts of a transparent surface leave the depth buffer alone: a label
    // plane's empty corners must not hide the glow or the track behind them.
    else if (gl_FragColor.a < 0.004)
        discard;
}
)";

// Each segment is a quad of four vertices; the vertex shader pushes each
// corner sideways in screen space by half the thickness at its end. An end
// behind the near plane is first moved onto it along the segment.
const char* const lineVertex = R"(
attribute vec3 aStart;
attribute vec3 aEnd;
attribute vec2 aEndSide;     // x: 0 at the start, 1 at the end; y: -1 or +1 across
attribute vec4 aColorThickness;
uniform mat4 uModelView;
uniform mat4 uProjection;
uniform vec2 uViewSize;      // stage pixels
uniform float uNear;
varying vec3 vColor;
void main() {
    vec4 s = uModelView * vec4(aStart, 1.0);
    vec4 e = uModelView * vec4(aEnd, 1.0);
    float nearZ = uNear * 1.001;
    if (s.z < nearZ && e.z < nearZ) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        vColor = vec3(0.0);
        return;
    }
    if (s.z < nearZ)
        s = mix(s, e, (nearZ - s.z) / (e.z - s.z));
    if (e.z < nearZ)
        e = mix(e, s, (nearZ - e.z) / (s.z - e.z));
    vec4 cs = uProjection * s;
    vec4 ce = uProjection * e;
    vec2 dir = (ce.xy / ce.w - cs.xy / cs.w) * uViewSize;
    dir = dot(dir, dir) > 1e-12 ? normalize(dir) : vec2(1.0, 0.0);
    vec2 across = vec2(-dir.y, dir.x);
    vec4 p = aEndSide.x > 0.5 ? ce : cs;
    p.xy += across * aEndSide.y * aColorThickness.w / uViewSize * p.w;
    gl_Position = p;
    vColor = aColorThickness.rgb;
}
)";

const char* const lineFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec3 vColor;
void main() {
    gl_FragColor = vec4(vColor, 1.0);
}
)";

const char* const skyVertex = R"(
attribute vec3 aPosition;
uniform mat4 uRotationProjection;
varying vec3 vDirection;
void main() {
    vDirection = aPosition;
    vec4 p = uRotationProjection * vec4(aPosition, 1.0);
    // Drawn first without depth: any depth inside the clip range will do.
    gl_Position = vec4(p.xy, 0.0, p.w);
}
)";

const char* const skyFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec3 vDirection;
uniform samplerCube uCube;
void main() {
    gl_FragColor = textureCube(uCube, vDirection);
}
)";

constexpr int SEGMENTS_PER_DRAW = 16383; // 4 vertices each within 16-bit indices
constexpr int LINE_FLOATS = 12;          // per vertex: start 3, end 3, end/side 2, colour 3, thickness 1

QVector3D rgb(std::uint32_t c)
{
    return {static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
            static_cast<float>(c & 0xFF) / 255.0f};
}

void build(QOpenGLShaderProgram& p, const char* vertex, const char* fragment,
           const std::vector<const char*>& attributes)
{
    if (!p.addShaderFromSourceCode(QOpenGLShader::Vertex, vertex) ||
        !p.addShaderFromSourceCode(QOpenGLShader::Fragment, fragment))
        throw Error(QStringLiteral("[SceneRenderer] A shader does not compile: ") + p.log());
    for (std::size_t i = 0; i < attributes.size(); ++i)
        p.bindAttributeLocation(attributes[i], static_cast<int>(i));
    if (!p.link())
        throw Error(QStringLiteral("[SceneRenderer] A shader program does not link: ") + p.log());
}

struct DrawItem {
    const Object3D* object;
    QMatrix4x4 world;
    float distance; // from the camera, for sorting transparent meshes
};

void gather(const Object3D& o, const QMatrix4x4& parentWorld, std::vector<DrawItem>& opaque,
            std::vector<DrawItem>& transparent, const SkyBox*& sky, const QVector3D& cameraPos)
{
    if (!o.visible())
        return;
    const QMatrix4x4 world = parentWorld * o.transform();
    if (auto* mesh = dynamic_cast<const Mesh*>(&o)) {
        if (mesh->geometry() && mesh->material()) {
            const float d = (world.column(3).toVector3D() - cameraPos).length();
            (mesh->material()->transparent() ? transparent : opaque).push_back({mesh, world, d});
        }
    } else if (auto* lines = dynamic_cast<const SegmentSet*>(&o)) {
        if (!lines->segments().empty())
            opaque.push_back({lines, world, 0.0f});
    } else if (auto* box = dynamic_cast<const SkyBox*>(&o)) {
        if (!sky && box->texture())
            sky = box;
    }
    for (const auto& child : o.children())
        gather(*child, world, opaque, transparent, sky, cameraPos);
}

struct GpuBuffers {
    LifeRef owner;
    std::uint64_t version = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    int count = 0;
};

struct GpuTexture {
    LifeRef owner;
    std::uint64_t version = 0;
    qint64 imageKey = 0;
    GLuint id = 0;
    bool valid = false;
};

} // namespace

struct SceneRenderer::Cache {
    LifeRef view;
    std::unordered_map<std::uint64_t, GpuBuffers> meshes;
    std::unordered_map<std::uint64_t, GpuBuffers> lines;
    std::unordered_map<std::uint64_t, GpuTexture> textures;
};

struct SceneRenderer::Programs {
    QOpenGLShaderProgram mesh;
    QOpenGLShaderProgram lines;
    QOpenGLShaderProgram sky;
};

namespace {

void freeBuffers(QOpenGLFunctions& gl, GpuBuffers& b)
{
    if (b.vbo)
        gl.glDeleteBuffers(1, &b.vbo);
    if (b.ibo)
        gl.glDeleteBuffers(1, &b.ibo);
    b.vbo = b.ibo = 0;
}

void freeTexture(QOpenGLFunctions& gl, GpuTexture& t)
{
    if (t.id)
        gl.glDeleteTextures(1, &t.id);
    t.id = 0;
}

qint64 imageKey(const std::shared_ptr<BitmapData>& b)
{
    return b ? std::as_const(*b).image().cacheKey() : 0;
}

// Pixels as OpenGL wants them: RGBA bytes, premultiplied, top row first
// (which puts texture coordinate v = 0 at the picture's top).
QImage glPixels(const BitmapData& b)
{
    return b.image().convertToFormat(QImage::Format_RGBA8888_Premultiplied);
}

} // namespace

SceneRenderer::SceneRenderer() : programs_(std::make_unique<Programs>())
{
    initializeOpenGLFunctions();
    build(programs_->mesh, meshVertex, meshFragment, {"aPosition", "aNormal", "aUv"});
    build(programs_->lines, lineVertex, lineFragment, {"aStart", "aEnd", "aEndSide", "aColorThickness"});
    build(programs_->sky, skyVertex, skyFragment, {"aPosition"});

    // The background picture: a quad over the whole view in clip space.
    const float quad[] = {
        -1, 1,  0, 0, 0, -1, 0, 0, //
        -1, -1, 0, 0, 0, -1, 0, 1, //
        1,  1,  0, 0, 0, -1, 1, 0, //
        1,  -1, 0, 0, 0, -1, 1, 1,
    };
    glGenBuffers(1, &quadBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);

    // The sky box: the twelve triangles of a cube around the camera.
    std::vector<float> cube;
    const int faces[6][4][3] = {
        {{1, -1, -1}, {1, -1, 1}, {1, 1, 1}, {1, 1, -1}}, {{-1, -1, 1}, {-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}},
        {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}}, {{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}},
        {{1, -1, 1}, {-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}}, {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}},
    };
    for (const auto& f : faces)
        for (int k : {0, 1, 2, 0, 2, 3})
            for (int c = 0; c < 3; ++c)
                cube.push_back(static_cast<float>(f[k][c]));
    glGenBuffers(1, &cubeBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, cubeBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube.size() * sizeof(float)), cube.data(), GL_STATIC_DRAW);

    // One index pattern serves every batch of segments.
    std::vector<std::uint16_t> indices;
    indices.reserve(SEGMENTS_PER_DRAW * 6);
    for (int s = 0; s < SEGMENTS_PER_DRAW; ++s) {
        const auto b = static_cast<std::uint16_t>(s * 4);
        indices.insert(indices.end(), {b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2),
                                       static_cast<std::uint16_t>(b + 2), static_cast<std::uint16_t>(b + 1),
                                       static_cast<std::uint16_t>(b + 3)});
    }
    glGenBuffers(1, &segmentIndexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, segmentIndexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

SceneRenderer::~SceneRenderer()
{
    for (auto& [id, cache] : caches_) {
        for (auto& [k, b] : cache->meshes)
            freeBuffers(*this, b);
        for (auto& [k, b] : cache->lines)
            freeBuffers(*this, b);
        for (auto& [k, t] : cache->textures)
            freeTexture(*this, t);
    }
    glDeleteBuffers(1, &quadBuffer_);
    glDeleteBuffers(1, &cubeBuffer_);
    glDeleteBuffers(1, &segmentIndexBuffer_);
}

QString SceneRenderer::rendererName()
{
    auto text = [this](GLenum e) {
        const auto* s = reinterpret_cast<const char*>(glGetString(e));
        return s ? QString::fromLatin1(s) : QString();
    };
    return text(GL_RENDERER) + QStringLiteral(", ") + text(GL_VERSION);
}

int SceneRenderer::gpuObjectCount() const
{
    int n = 0;
    for (const auto& [id, cache] : caches_) {
        for (const auto& [k, b] : cache->meshes)
            n += (b.vbo ? 1 : 0) + (b.ibo ? 1 : 0);
        for (const auto& [k, b] : cache->lines)
            n += b.vbo ? 1 : 0;
        for (const auto& [k, t] : cache->textures)
            n += t.id ? 1 : 0;
    }
    return n;
}

void SceneRenderer::collect()
{
    for (auto it = caches_.begin(); it != caches_.end();) {
        Cache& cache = *it->second;
        if (!cache.view.alive()) {
            for (auto& [k, b] : cache.meshes)
                freeBuffers(*this, b);
            for (auto& [k, b] : cache.lines)
                freeBuffers(*this, b);
            for (auto& [k, t] : cache.textures)
                freeTexture(*this, t);
            it = caches_.erase(it);
            continue;
        }
        auto sweep = [this](auto& map, auto release) {
            for (auto e = map.begin(); e != map.end();) {
                if (e->second.owner.alive()) {
                    ++e;
                } else {
                    release(*this, e->second);
                    e = map.erase(e);
                }
            }
        };
        sweep(cache.meshes, freeBuffers);
        sweep(cache.lines, freeBuffers);
        sweep(cache.textures, freeTexture);
        ++it;
    }
}

namespace {

// The GPU copy of a geometry, made or refreshed for its current version.
const GpuBuffers& meshBuffers(QOpenGLFunctions& gl, std::unordered_map<std::uint64_t, GpuBuffers>& map,
                              const Geometry& g)
{
    GpuBuffers& b = map[g.stamp().id()];
    if (b.version == g.stamp().version() && b.vbo)
        return b;
    b.owner = g.stamp().alive();
    b.version = g.stamp().version();
    if (!b.vbo)
        gl.glGenBuffers(1, &b.vbo);
    if (!b.ibo)
        gl.glGenBuffers(1, &b.ibo);
    gl.glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertexData().size() * sizeof(float)),
                    g.vertexData().data(), GL_STATIC_DRAW);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices().size() * sizeof(std::uint16_t)),
                    g.indices().data(), GL_STATIC_DRAW);
    b.count = static_cast<int>(g.indices().size());
    return b;
}

const GpuBuffers& lineBuffers(QOpenGLFunctions& gl, std::unordered_map<std::uint64_t, GpuBuffers>& map,
                              const SegmentSet& set)
{
    GpuBuffers& b = map[set.stamp().id()];
    if (b.version == set.stamp().version() && b.vbo)
        return b;
    b.owner = set.stamp().alive();
    b.version = set.stamp().version();
    std::vector<float> data;
    data.reserve(set.segments().size() * 4 * LINE_FLOATS);
    for (const LineSegment& s : set.segments()) {
        const QVector3D c0 = rgb(s.startColor), c1 = rgb(s.endColor);
        for (int corner = 0; corner < 4; ++corner) {
            const bool atEnd = corner >= 2;
            const float side = (corner % 2 == 0) ? 1.0f : -1.0f;
            const QVector3D& c = atEnd ? c1 : c0;
            const float thickness = atEnd ? s.endThickness : s.startThickness;
            data.insert(data.end(), {s.start.x(), s.start.y(), s.start.z(), s.end.x(), s.end.y(), s.end.z(),
                                     atEnd ? 1.0f : 0.0f, side, c.x(), c.y(), c.z(), thickness});
        }
    }
    if (!b.vbo)
        gl.glGenBuffers(1, &b.vbo);
    gl.glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                    GL_DYNAMIC_DRAW);
    b.count = set.numSegments();
    return b;
}

// The GPU copy of a 2D texture; false when there is nothing to show.
bool bindTexture(QOpenGLFunctions& gl, std::unordered_map<std::uint64_t, GpuTexture>& map, const BitmapTexture& tex,
                 bool smooth, bool repeat)
{
    const auto& bitmap = tex.bitmapData();
    GpuTexture& t = map[tex.stamp().id()];
    const qint64 key = imageKey(bitmap);
    if (!t.id)
        gl.glGenTextures(1, &t.id);
    gl.glBindTexture(GL_TEXTURE_2D, t.id);
    if (t.version != tex.stamp().version() || t.imageKey != key) {
        t.owner = tex.stamp().alive();
        t.version = tex.stamp().version();
        t.imageKey = key;
        t.valid = bitmap && bitmap->width() > 0 && bitmap->height() > 0;
        if (t.valid) {
            const QImage pixels = glPixels(*bitmap);
            gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels.width(), pixels.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                            pixels.constBits());
        }
    }
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return t.valid;
}

bool bindCube(QOpenGLFunctions& gl, std::unordered_map<std::uint64_t, GpuTexture>& map, const CubeTexture& cube)
{
    GpuTexture& t = map[cube.stamp().id()];
    // Mixed in unsigned arithmetic, which wraps; a signed product would overflow.
    quint64 mixed = 0;
    for (const auto& f : cube.faces())
        mixed = mixed * 31u + static_cast<quint64>(imageKey(f));
    const auto key = static_cast<qint64>(mixed);
    if (!t.id)
        gl.glGenTextures(1, &t.id);
    gl.glBindTexture(GL_TEXTURE_CUBE_MAP, t.id);
    if (t.version != cube.stamp().version() || t.imageKey != key) {
        t.owner = cube.stamp().alive();
        t.version = cube.stamp().version();
        t.imageKey = key;
        t.valid = cube.size() > 0;
        if (t.valid) {
            gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            for (int i = 0; i < 6; ++i) {
                const QImage pixels = glPixels(*cube.faces()[static_cast<std::size_t>(i)]);
                gl.glTexImage2D(static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i), 0, GL_RGBA, pixels.width(),
                                pixels.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.constBits());
            }
            gl.glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            gl.glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            gl.glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl.glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
    }
    return t.valid;
}

void meshAttributes(QOpenGLFunctions& gl)
{
    const auto stride = static_cast<GLsizei>(Geometry::FLOATS_PER_VERTEX * sizeof(float));
    for (GLuint a = 0; a < 3; ++a)
        gl.glEnableVertexAttribArray(a);
    gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl.glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    gl.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
}

void disableAttributes(QOpenGLFunctions& gl)
{
    for (GLuint a = 0; a < 4; ++a)
        gl.glDisableVertexAttribArray(a);
}

} // namespace

void SceneRenderer::drawView(const View3D& view, const QRect& rect, int targetHeight, double pixelRatio)
{
    if (view.disposed() || rect.width() <= 0 || rect.height() <= 0)
        return;
    auto& slot = caches_[view.gpuStamp().id()];
    if (!slot) {
        slot = std::make_unique<Cache>();
        slot->view = view.gpuStamp().alive();
    }
    Cache& cache = *slot;

    const GLint glY = targetHeight - rect.y() - rect.height();
    glViewport(rect.x(), glY, rect.width(), rect.height());
    glEnable(GL_SCISSOR_TEST);
    glScissor(std::max(0, rect.x()), std::max(0, glY), rect.width() + std::min(0, rect.x()),
              rect.height() + std::min(0, glY));
    const QVector3D bg = rgb(view.backgroundColor());
    glClearColor(bg.x(), bg.y(), bg.z(), 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);

    QOpenGLShaderProgram& meshProgram = programs_->mesh;
    auto setUnlit = [&](const QMatrix4x4& mvp, const QMatrix4x4& world) {
        meshProgram.setUniformValue("uMvp", mvp);
        meshProgram.setUniformValue("uWorld", world);
        meshProgram.setUniformValue("uNormalMatrix", world.normalMatrix());
        meshProgram.setUniformValue("uLit", 0.0f);
        meshProgram.setUniformValue("uUseSpecularMap", 0.0f);
        meshProgram.setUniformValue("uOpaque", 1.0f);
    };

    // The background picture over the whole view.
    if (const auto& bgTex = view.background()) {
        meshProgram.bind();
        meshProgram.setUniformValue("uTexture", 0);
        if (bindTexture(*this, cache.textures, *bgTex, true, false)) {
            setUnlit(QMatrix4x4(), QMatrix4x4());
            meshProgram.setUniformValue("uUseTexture", 1.0f);
            meshProgram.setUniformValue("uAlpha", 1.0f);
            glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
            meshAttributes(*this);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
    }

    const Scene3DPtr scene = view.scene();
    const Camera3DPtr camera = view.camera();
    if (scene && camera) {
        const QMatrix4x4 cameraWorld = camera->sceneTransform();
        const QVector3D cameraPos = cameraWorld.column(3).toVector3D();
        const QMatrix4x4 projection = camera->lens().matrix();
        const QMatrix4x4 viewMatrix = cameraWorld.inverted();
        const QMatrix4x4 viewProjection = projection * viewMatrix;

        std::vector<DrawItem> opaque, transparent;
        const SkyBox* sky = nullptr;
        gather(*scene, QMatrix4x4(), opaque, transparent, sky, cameraPos);
        std::stable_sort(transparent.begin(), transparent.end(),
                         [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

        if (sky) {
            QMatrix4x4 rotation = viewMatrix;
            rotation.setColumn(3, QVector4D(0, 0, 0, 1));
            QOpenGLShaderProgram& p = programs_->sky;
            p.bind();
            p.setUniformValue("uRotationProjection", projection * rotation);
            p.setUniformValue("uCube", 0);
            if (bindCube(*this, cache.textures, *sky->texture())) {
                glBindBuffer(GL_ARRAY_BUFFER, cubeBuffer_);
                glEnableVertexAttribArray(0);
                glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
                glDrawArrays(GL_TRIANGLES, 0, 36);
            }
            glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
        }

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        const auto viewSize =
            QVector2D(static_cast<float>(rect.width() / pixelRatio), static_cast<float>(rect.height() / pixelRatio));

        auto drawMesh = [&](const Mesh& mesh, const QMatrix4x4& world) {
            const Material& material = *mesh.material();
            meshProgram.bind();
            setUnlit(viewProjection * world, world);
            meshProgram.setUniformValue("uTexture", 0);
            meshProgram.setUniformValue("uSpecularMap", 1);
            meshProgram.setUniformValue("uAlpha", material.alpha());
            if (auto* tm = dynamic_cast<const TextureMaterial*>(&material)) {
                if (!tm->texture() || !bindTexture(*this, cache.textures, *tm->texture(), tm->smooth(), tm->repeat()))
                    return;
                meshProgram.setUniformValue("uUseTexture", 1.0f);
                if (const auto& light = tm->light()) {
                    meshProgram.setUniformValue("uLit", 1.0f);
                    meshProgram.setUniformValue("uLightPos", light->scenePosition());
                    meshProgram.setUniformValue("uLightColor", rgb(light->color()));
                    meshProgram.setUniformValue("uLightStrength",
                                                QVector3D(light->ambient(), light->diffuse(), light->specular()));
                    meshProgram.setUniformValue("uAmbientColor", rgb(tm->ambientColor()));
                    meshProgram.setUniformValue("uAmbient", tm->ambient());
                    meshProgram.setUniformValue("uSpecular", tm->specular());
                    meshProgram.setUniformValue("uGloss", std::max(1.0f, tm->gloss()));
                    meshProgram.setUniformValue("uCameraPos", cameraPos);
                    const QVector3D centre = world.column(3).toVector3D();
                    const float reach = (light->scenePosition() - centre).length() + (cameraPos - centre).length();
                    meshProgram.setUniformValue("uVectorScale", 1.0f / std::max(1.0f, reach));
                    if (const auto& spec = tm->specularMap()) {
                        glActiveTexture(GL_TEXTURE1);
                        if (bindTexture(*this, cache.textures, *spec, true, tm->repeat()))
                            meshProgram.setUniformValue("uUseSpecularMap", 1.0f);
                        glActiveTexture(GL_TEXTURE0);
                    }
                }
            } else if (auto* cm = dynamic_cast<const ColorMaterial*>(&material)) {
                const QVector3D c = rgb(cm->color());
                meshProgram.setUniformValue("uUseTexture", 0.0f);
                meshProgram.setUniformValue("uColor", QVector4D(c, 1.0f));
            } else {
                return;
            }
            if (material.bothSides()) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
                glCullFace(GL_BACK);
                glFrontFace(GL_CCW);
            }
            if (material.transparent()) {
                meshProgram.setUniformValue("uOpaque", 0.0f);
                glEnable(GL_BLEND);
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            } else {
                glDisable(GL_BLEND);
            }
            const GpuBuffers& b = meshBuffers(*this, cache.meshes, *mesh.geometry());
            glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
            meshAttributes(*this);
            glDrawElements(GL_TRIANGLES, b.count, GL_UNSIGNED_SHORT, nullptr);
        };

        auto drawLines = [&](const SegmentSet& set, const QMatrix4x4& world) {
            QOpenGLShaderProgram& p = programs_->lines;
            p.bind();
            p.setUniformValue("uModelView", viewMatrix * world);
            p.setUniformValue("uProjection", projection);
            p.setUniformValue("uViewSize", viewSize);
            p.setUniformValue("uNear", camera->lens().nearPlane);
            glDisable(GL_CULL_FACE);
            glDisable(GL_BLEND);
            const GpuBuffers& b = lineBuffers(*this, cache.lines, set);
            glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, segmentIndexBuffer_);
            const auto stride = static_cast<GLsizei>(LINE_FLOATS * sizeof(float));
            for (GLuint a = 0; a < 4; ++a)
                glEnableVertexAttribArray(a);
            for (int first = 0; first < b.count; first += SEGMENTS_PER_DRAW) {
                const std::size_t base = static_cast<std::size_t>(first) * 4 * LINE_FLOATS * sizeof(float);
                auto at = [&](int floats) { return reinterpret_cast<const void*>(base + floats * sizeof(float)); };
                glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(0));
                glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(3));
                glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(6));
                glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(8));
                const int n = std::min(SEGMENTS_PER_DRAW, b.count - first);
                glDrawElements(GL_TRIANGLES, n * 6, GL_UNSIGNED_SHORT, nullptr);
            }
        };

        for (const DrawItem& item : opaque) {
            if (auto* mesh = dynamic_cast<const Mesh*>(item.object))
                drawMesh(*mesh, item.world);
            else if (auto* set = dynamic_cast<const SegmentSet*>(item.object))
                drawLines(*set, item.world);
        }
        for (const DrawItem& item : transparent)
            drawMesh(static_cast<const Mesh&>(*item.object), item.world);
    }

    // Leave the state as a QPainter (or the next view) expects it.
    disableAttributes(*this);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

} // namespace platform::scene3d
