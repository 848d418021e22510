/*
 * Turns the frame's camera views and UI list into GL calls on the window or on an offscreen
 * target. Render drives it: it waits for the previous frame's fence, picks the target, draws the
 * cameras under the UI, the UI, then the cameras over it, and ends with a fence, any pending
 * screenshot and a clean-up. Meshes and textures reach the GPU on first use, are kept by id, and
 * are sent again when their version changes. Clears are only noted at the start of a frame;
 * FlushClears issues them when a draw needs them. The GL context has to be current throughout,
 * destruction included.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/WorldBend.h"

namespace engine {
namespace {

// Position 3, normal 3, texture coordinate 2 and colour 4 make 12 floats, a stride of 48 bytes.
// The sizes table and the vals array in Upload have to add up to the same count.
constexpr int kFloatsPerVertex = 12;

// Whether every triangle (every line) has the same normal at all its corners, so that its light
// is one colour: low-poly models are built face by face. Indices must be in range.
bool HasFlatNormals(const Mesh& mesh) {
    // Lines are compared in pairs of corners, anything else in threes.
    const std::size_t corners = mesh.topology == Mesh::Topology::Lines ? 2 : 3;
    // The fallback normal is the one Upload writes for a vertex without one, so the answer holds
    // for the data the GPU gets.
    const auto normal = [&](std::uint16_t i) {
        return i < mesh.normals.size() ? mesh.normals[i] : Vec3{0, 1, 0};
    };
    // Trailing indices that do not fill a whole triangle or line are ignored, as GL ignores them
    // when drawing. A mesh without indices counts as flat.
    for (std::size_t i = 0; i + corners <= mesh.indices.size(); i += corners) {
        const Vec3 a = normal(mesh.indices[i]);
        for (std::size_t k = 1; k < corners; ++k)
            if (!(normal(mesh.indices[i + k]) == a)) return false;
    }
    return true;
}

}  // namespace

// A failed start does not throw: the object stays usable, and Render then only gathers statistics
// and empties the UI list.
GlRenderer::GlRenderer() {
    m_Ready = Init();
    if (!m_Ready) Log::Error("OpenGL renderer could not start; frames stay blank");
}

GlRenderer::~GlRenderer() {
    // The pointer is null when loading did not find it. Init creates nothing after a failed Load,
    // so there is nothing to free then; if another function was the missing one, the empty maps
    // and zero ids below lead to no GL calls.
    if (!m_Gl.glDeleteProgram) return;
    if (m_FrameDone) m_Gl.glDeleteSync(m_FrameDone);
    for (auto& [id, m] : m_Meshes) {
        m_Gl.glDeleteVertexArrays(1, &m.vao);
        m_Gl.glDeleteBuffers(1, &m.vbo);
        m_Gl.glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : m_Textures)
        m_Gl.glDeleteTextures(1, &t.id);
    for (Program* p : {&m_Ui, &m_UiFlat, &m_BlurProgram, &m_Copy})
        if (p->id) m_Gl.glDeleteProgram(p->id);
    // Variants that failed to build stay in the map with id 0, hence the test.
    for (auto& [key, p] : m_WorldPrograms)
        if (p.id) m_Gl.glDeleteProgram(p.id);
    FreeTarget(m_Scene);
    FreeTarget(m_BlurA);
    FreeTarget(m_BlurB);
    for (GLuint* vao : {&m_UiVao, &m_QuadVao})
        if (*vao) m_Gl.glDeleteVertexArrays(1, vao);
    for (GLuint* b : {&m_UiVbo, &m_UiIbo, &m_QuadVbo})
        if (*b) m_Gl.glDeleteBuffers(1, b);
}

// On failure p.id is 0 and the driver's message is in the log; on success the uniform locations
// are filled in too.
bool GlRenderer::BuildProgram(Program& p, const char* vs, const char* fs) {
    auto compile = [this](GLenum kind, const char* src) -> GLuint {
        const GLuint s = m_Gl.glCreateShader(kind);
        m_Gl.glShaderSource(s, 1, &src, nullptr);
        m_Gl.glCompileShader(s);
        GLint ok = 0;
        m_Gl.glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            // One byte less than the buffer is offered, so the zero-filled array always ends in a
            // terminator.
            m_Gl.glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
            Log::Error(std::string("shader compile failed: ") + log);
            m_Gl.glDeleteShader(s);
            return 0;
        }
        return s;
    };
    const GLuint v = compile(GL_VERTEX_SHADER, vs);
    const GLuint f = compile(GL_FRAGMENT_SHADER, fs);
    // Both stages are compiled before either is checked, so errors in both reach the log; the one
    // that did compile still has to be freed.
    if (!v || !f) {
        if (v) m_Gl.glDeleteShader(v);
        if (f) m_Gl.glDeleteShader(f);
        return false;
    }
    p.id = m_Gl.glCreateProgram();
    m_Gl.glAttachShader(p.id, v);
    m_Gl.glAttachShader(p.id, f);
    m_Gl.glLinkProgram(p.id);
    // A shader deleted while attached is only marked, and GL frees it along with the program.
    m_Gl.glDeleteShader(v);
    m_Gl.glDeleteShader(f);
    GLint ok = 0;
    m_Gl.glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        m_Gl.glGetProgramInfoLog(p.id, sizeof log - 1, nullptr, log);
        Log::Error(std::string("shader link failed: ") + log);
        m_Gl.glDeleteProgram(p.id);
        p.id = 0;
        return false;
    }
    // A uniform the program does not use gets location -1, which glUniform calls ignore, so
    // callers can set it without asking whether it exists.
    for (int u = 0; u < static_cast<int>(GlShaders::Uniform::Count); ++u)
        p.locations[u] =
            m_Gl.glGetUniformLocation(p.id, GlShaders::UniformName(static_cast<GlShaders::Uniform>(u)));
    // Every program samples unit 0.
    m_Gl.glUseProgram(p.id);
    m_Gl.glUniform1i(p.U(GlShaders::Uniform::Tex), 0);
    m_Gl.glUseProgram(0);
    return true;
}

// try_emplace finds or inserts in one lookup, and a variant's Key decides which program it shares.
// The reference outlives later insertions, because unordered_map does not move its elements when
// it grows.
GlRenderer::Program& GlRenderer::WorldProgram(const GlShaders::WorldVariant& variant) {
    const auto [it, added] = m_WorldPrograms.try_emplace(variant.Key());
    if (added) {
        const std::string vs = GlShaders::WorldVertexSource(variant);
        const std::string fs = GlShaders::WorldFragmentSource(variant);
        // A variant that fails keeps id 0 and is not tried again; its draws are skipped.
        BuildProgram(it->second, vs.c_str(), fs.c_str());
    }
    return it->second;
}

bool GlRenderer::Init() {
    if (!m_Gl.Load()) return false;
    // The world programs with every switch on stand for all their variants: if they build, all do.
    GlShaders::WorldVariant all{true, true, true, 3, false, false};
    GlShaders::WorldVariant allFlat = all;
    allFlat.flatLit = true;
    // These two stay cached in m_WorldPrograms, so a draw that needs either variant finds it
    // already built. The chain stops at the first program that fails.
    if (!WorldProgram(all).id || !WorldProgram(allFlat).id ||
        !BuildProgram(m_Ui, GlShaders::kUiVs, GlShaders::kUiFs) ||
        !BuildProgram(m_UiFlat, GlShaders::kUiVs, GlShaders::kUiFlatFs) ||
        !BuildProgram(m_BlurProgram, GlShaders::kQuadVs, GlShaders::kBlurFs) ||
        !BuildProgram(m_Copy, GlShaders::kQuadVs, GlShaders::kCopyFs))
        return false;
    m_Gl.glGenVertexArrays(1, &m_UiVao);
    m_Gl.glGenBuffers(1, &m_UiVbo);
    m_Gl.glGenBuffers(1, &m_UiIbo);
    m_Gl.glBindVertexArray(m_UiVao);
    m_Gl.glBindBuffer(GL_ARRAY_BUFFER, m_UiVbo);
    // The vertex array remembers its index buffer, so DrawUi can fill the indices once the array
    // is bound. It does not remember the GL_ARRAY_BUFFER binding, which DrawUi therefore sets
    // again.
    m_Gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_UiIbo);
    m_Gl.glEnableVertexAttribArray(0);
    m_Gl.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(0));
    m_Gl.glEnableVertexAttribArray(1);
    m_Gl.glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                               reinterpret_cast<void*>(offsetof(UiVertex, u)));
    m_Gl.glEnableVertexAttribArray(2);
    // GL_TRUE scales the four colour bytes from 0..255 to 0..1 for the shader.
    m_Gl.glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                               reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
    // Corners in clip space, ordered bottom left, bottom right, top left, top right, so that a
    // four-vertex strip covers the whole viewport.
    const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    m_Gl.glGenVertexArrays(1, &m_QuadVao);
    m_Gl.glGenBuffers(1, &m_QuadVbo);
    m_Gl.glBindVertexArray(m_QuadVao);
    m_Gl.glBindBuffer(GL_ARRAY_BUFFER, m_QuadVbo);
    m_Gl.glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    m_Gl.glEnableVertexAttribArray(0);
    m_Gl.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), reinterpret_cast<void*>(0));
    m_Gl.glBindVertexArray(0);
    if (m_Gl.glGetError() != GL_NO_ERROR) return false;
    // This comes after the error check above because it empties GL's error queue, which would hide
    // a failure in the setup.
    m_Direct = WindowFitsTheFrame();
    return true;
}

bool GlRenderer::WindowFitsTheFrame() {
    // The window's own buffers take the frame when they hold exactly what the offscreen target
    // would: one sample, 8-bit colour and alpha (blending rounds by the target's format) and 24-bit
    // depth. Anything else keeps the target and a copy.
    m_Gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The starting values describe an unfit window, so a query that writes nothing leads to the
    // offscreen target.
    GLint sampleBuffers = 1, red = 0, green = 0, blue = 0, alpha = 0, depth = 0;
    m_Gl.glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    const auto size = [this](GLenum attachment, GLenum what, GLint& out) {
        m_Gl.glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, what, &out);
    };
    size(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, red);
    size(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE, green);
    size(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE, blue);
    size(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, alpha);
    size(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, depth);
    // A context without a double-buffered window answers with an error: it keeps the target.
    bool failed = false;
    // GL can hold several error flags, and each call returns and clears one. Reading until none is
    // left also keeps these errors away from later checks.
    while (m_Gl.glGetError() != GL_NO_ERROR)
        failed = true;
    return !failed && sampleBuffers == 0 && red == 8 && green == 8 && blue == 8 && alpha == 8 && depth == 24;
}

void GlRenderer::FreeTarget(Target& t) {
    // The destructor can get here after an incomplete Load, when this pointer may be null.
    if (!m_Gl.glDeleteFramebuffers) return;
    if (t.fbo) m_Gl.glDeleteFramebuffers(1, &t.fbo);
    if (t.color) m_Gl.glDeleteTextures(1, &t.color);
    if (t.depth) m_Gl.glDeleteRenderbuffers(1, &t.depth);
    // Zeroed ids make a second call harmless and make EnsureTarget build the target afresh.
    t = {};
}

void GlRenderer::EnsureTarget(Target& t, int width, int height, bool withDepth) {
    // A window or effect size can round down to 0, and an attachment without area cannot make a
    // complete framebuffer.
    width = std::max(1, width);
    height = std::max(1, height);
    // The depth choice is not compared, so each target has to be asked for with the same withDepth
    // every time. This path also binds nothing, so callers bind the framebuffer themselves.
    if (t.fbo && t.width == width && t.height == height) return;
    FreeTarget(t);
    t.width = width;
    t.height = height;
    m_Gl.glGenTextures(1, &t.color);
    m_Gl.glBindTexture(GL_TEXTURE_2D, t.color);
    // A null pointer allocates storage with undefined contents; something has to clear or cover it
    // before it is read.
    m_Gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps, and without them the texture could not be
    // sampled.
    m_Gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    m_Gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps linear filtering at the border from mixing in the opposite edge.
    m_Gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    m_Gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_Gl.glGenFramebuffers(1, &t.fbo);
    m_Gl.glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    m_Gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (withDepth) {
        m_Gl.glGenRenderbuffers(1, &t.depth);
        m_Gl.glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        m_Gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        m_Gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    if (m_Gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("offscreen render target is incomplete");
}

// The pointer leads into m_Meshes and stays good until Evict erases the entry, which happens at
// the end of a frame.
GlRenderer::GpuMesh* GlRenderer::Upload(const Mesh& mesh) {
    GpuMesh& g = m_Meshes[mesh.Id()];
    // Set before the early return, so that a mesh which is drawn but never changes is not evicted.
    g.lastFrame = m_Frame;
    if (g.vao && g.version == mesh.Version()) return &g;
    // The layout is recorded once. Later versions refill the same two buffers, so the attribute
    // pointers stay right.
    if (!g.vao) {
        m_Gl.glGenVertexArrays(1, &g.vao);
        m_Gl.glGenBuffers(1, &g.vbo);
        m_Gl.glGenBuffers(1, &g.ibo);
        m_Gl.glBindVertexArray(g.vao);
        m_Gl.glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        m_Gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        const int sizes[4] = {3, 3, 2, 4};
        size_t offset = 0;
        // The attributes start at bytes 0, 12, 24 and 32, and the last one ends at 48, the stride.
        for (GLuint a = 0; a < 4; ++a) {
            m_Gl.glEnableVertexAttribArray(a);
            m_Gl.glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                                       reinterpret_cast<void*>(offset));
            offset += sizes[a] * sizeof(float);
        }
    }
    g.version = mesh.Version();
    const size_t n = mesh.positions.size();
    std::vector<float> data(n * kFloatsPerVertex);
    for (size_t i = 0; i < n; ++i) {
        float* v = &data[i * kFloatsPerVertex];
        const Vec3 p = mesh.positions[i];
        // Normals, coordinates and colours may be shorter than the positions; the gaps become an
        // up normal, (0, 0) and white.
        const Vec3 nm = i < mesh.normals.size() ? mesh.normals[i] : Vec3{0, 1, 0};
        const Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{0, 0};
        const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
        const float vals[kFloatsPerVertex] = {p.x,  p.y,  p.z, nm.x, nm.y, nm.z,
                                              uv.x, uv.y, c.r, c.g,  c.b,  c.a};
        std::memcpy(v, vals, sizeof vals);
    }
    // Indices past the vertices would read outside the buffer; such meshes draw nothing.
    bool valid = true;
    for (const std::uint16_t idx : mesh.indices)
        if (idx >= n) valid = false;
    // The range check goes first because HasFlatNormals requires indices in range.
    g.flatNormals = valid && HasFlatNormals(mesh);
    // The index buffer binding belongs to the bound vertex array, so without this the index upload
    // would land in whichever array was bound before.
    m_Gl.glBindVertexArray(g.vao);
    m_Gl.glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    m_Gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                      GL_DYNAMIC_DRAW);
    m_Gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                      static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                      mesh.indices.data(), GL_DYNAMIC_DRAW);
    // The version is already recorded, so a mesh with bad indices is not examined again until it
    // changes.
    g.indexCount = valid ? static_cast<GLsizei>(mesh.indices.size()) : 0;
    return &g;
}

// Binds to the active texture unit, which has to be unit 0 for the programs built here. A null
// texture is drawn as white.
const GlRenderer::GpuTexture& GlRenderer::Bind(const Texture* texture) {
    if (!texture) texture = Texture::White().get();
    GpuTexture& g = m_Textures[texture->Id()];
    g.lastFrame = m_Frame;
    if (!g.id) {
        m_Gl.glGenTextures(1, &g.id);
        g.owner = texture->weak_from_this();
        // weak_from_this gives an expired pointer for a texture no shared_ptr holds. Noting that
        // here keeps Evict from taking such a texture for a destroyed one.
        g.owned = !g.owner.expired();
    }
    m_Gl.glBindTexture(GL_TEXTURE_2D, g.id);
    // A new entry holds version 0, so the first upload relies on the texture's version being
    // something else. Filter and wrap are set in here too, and a change to them reaches GL only
    // with a new version.
    if (g.version != texture->Version()) {
        g.version = texture->Version();
        const std::vector<std::uint8_t>& px = texture->Pixels();
        g.plainWhite = texture->Width() == 1 && texture->Height() == 1 && px.size() == 4 && px[0] == 255 &&
                       px[1] == 255 && px[2] == 255 && px[3] == 255;
        // A texture without pixels counts as not opaque; otherwise one alpha byte below 255
        // settles it and ends the scan.
        g.opaque = !px.empty();
        for (size_t i = 3; i < px.size() && g.opaque; i += 4)
            g.opaque = px[i] == 255;
        m_Gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        m_Gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA,
                          GL_UNSIGNED_BYTE, px.data());
        const GLint filter = texture->GetFilter() == Texture::Filter::Point ? GL_NEAREST : GL_LINEAR;
        const GLint wrap = texture->GetWrap() == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        m_Gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        m_Gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        m_Gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        m_Gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        // The driver keeps its own copy; ours is made again only if something reads it.
        texture->ReleasePixels();
    }
    return g;
}

// Uses whatever program, target, viewport and blending the caller has set, and leaves the quad's
// vertex array bound.
void GlRenderer::DrawFullscreen() {
    m_Gl.glBindVertexArray(m_QuadVao);
    m_Gl.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void GlRenderer::FlushClears(bool withDepth) {
    // With colour owed, a clean depth buffer GL has not been told about is cleared as well, even
    // when withDepth is false. With no colour owed, depth is cleared only on request, and a second
    // call does nothing.
    GLbitfield bits = m_ColorPending ? GL_COLOR_BUFFER_BIT : 0;
    // The owed depth clear rides along with the colour one for free.
    if (m_DepthClean && !m_DepthStored && (withDepth || bits)) bits |= GL_DEPTH_BUFFER_BIT;
    if (!bits) return;
    // The scissor box and the depth mask both limit glClear, so they are reset first. Callers have
    // to set their own values after this call.
    m_Gl.glDisable(GL_SCISSOR_TEST);
    m_Gl.glDepthMask(GL_TRUE);
    m_Gl.glClearColor(0, 0, 0, 1);
    m_Gl.glClear(bits);
    m_ColorPending = false;
    // m_DepthClean stays true: the buffer still holds its cleared value, and now GL does too.
    if (bits & GL_DEPTH_BUFFER_BIT) m_DepthStored = true;
}

namespace {

// Whether every vertex the command draws is opaque; an index past the list counts as not.
bool VerticesOpaque(const UiDrawList& ui, const UiDrawCmd& c) {
    // The caller has already checked that the range lies inside ui.indices; only the vertex
    // numbers are checked here.
    for (std::uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
        const std::uint32_t v = ui.indices[i];
        if (v >= ui.vertices.size() || (ui.vertices[v].rgba >> 24) != 255u) return false;
    }
    return true;
}

}  // namespace

void GlRenderer::DrawUi(const UiDrawList& ui, int width, int height) {
    if (ui.cmds.empty()) return;
    m_Gl.glBindFramebuffer(GL_FRAMEBUFFER, m_Target);
    // The UI neither tests nor writes depth, so a depth clear is not asked for. The call has to
    // precede the depth mask change below, since it turns the mask on.
    FlushClears(false);
    m_Gl.glViewport(0, 0, width, height);
    m_Gl.glDisable(GL_DEPTH_TEST);
    m_Gl.glDepthMask(GL_FALSE);
    // Alpha has its own factors so that it adds up as coverage: a half-transparent draw over an
    // opaque pixel gives 0.5 + 1 * 0.5 = 1, where weighting it by source alpha would give 0.75.
    m_Gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Uniforms belong to a program, so both need the screen size. The loop ends with m_UiFlat in
    // use, which is what current starts from.
    for (const Program* p : {&m_Ui, &m_UiFlat}) {
        m_Gl.glUseProgram(p->id);
        m_Gl.glUniform2f(p->U(GlShaders::Uniform::Screen), static_cast<float>(width),
                         static_cast<float>(height));
    }
    const Program* current = &m_UiFlat;
    // Matches neither 0 nor 1, so the first command drawn sets blending whatever state the cameras
    // left.
    int blending = -1;
    m_Gl.glActiveTexture(GL_TEXTURE0);
    m_Gl.glBindVertexArray(m_UiVao);
    m_Gl.glBindBuffer(GL_ARRAY_BUFFER, m_UiVbo);
    m_Gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.vertices.size() * sizeof(UiVertex)),
                      ui.vertices.data(), GL_STREAM_DRAW);
    m_Gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                      static_cast<GLsizeiptr>(ui.indices.size() * sizeof(std::uint32_t)), ui.indices.data(),
                      GL_STREAM_DRAW);
    for (const UiDrawCmd& c : ui.cmds) {
        // Commands that point past the list are skipped rather than read out of bounds.
        if (c.indexCount == 0 || c.firstIndex > ui.indices.size() ||
            c.indexCount > ui.indices.size() - c.firstIndex)
            continue;
        // A clip rectangle without area means no clipping, not an empty result.
        if (c.clip.w > 0 && c.clip.h > 0) {
            m_Gl.glEnable(GL_SCISSOR_TEST);
            const int sx = static_cast<int>(c.clip.x), sw = static_cast<int>(c.clip.w + 0.5f);
            const int sh = static_cast<int>(c.clip.h + 0.5f);
            // UI rows count from the top and GL's from the bottom: with a height of 600, a clip at
            // y 100 that is 50 high starts at 600 - 100 - 50 = 450. Positions are cut to whole
            // pixels, sizes rounded to the nearest.
            const int sy = height - static_cast<int>(c.clip.y) - sh;
            m_Gl.glScissor(sx, sy, std::max(0, sw), std::max(0, sh));
        } else {
            m_Gl.glDisable(GL_SCISSOR_TEST);
        }
        const GpuTexture& tex = Bind(c.texture.get());
        // Sampling one white pixel multiplies by one; and where every vertex and texel is opaque
        // the blend gives back the source, so neither is paid for.
        const Program* p = tex.plainWhite ? &m_UiFlat : &m_Ui;
        if (p != current) {
            m_Gl.glUseProgram(p->id);
            current = p;
        }
        const int blend = tex.opaque && VerticesOpaque(ui, c) ? 0 : 1;
        if (blend != blending) {
            if (blend)
                m_Gl.glEnable(GL_BLEND);
            else
                m_Gl.glDisable(GL_BLEND);
            blending = blend;
        }
        // With an index buffer bound, the last argument is a byte offset: firstIndex 6 becomes 24.
        m_Gl.glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<size_t>(c.firstIndex) * sizeof(std::uint32_t)));
    }
    m_Gl.glDisable(GL_SCISSOR_TEST);
    // Depth writes go back on for the cameras drawn over the UI.
    m_Gl.glDepthMask(GL_TRUE);
}

void GlRenderer::Evict() {
    // Meshes and textures not drawn for a few seconds are dropped from the GPU.
    if (m_Frame % 60 != 0) return;
    for (auto it = m_Meshes.begin(); it != m_Meshes.end();) {
        // Looked at every 60th frame, so an entry goes 121 to 180 frames after its last use: last
        // drawn in frame 59 it goes at 180 (179 < 180), last drawn in frame 60 it stays until 240.
        if (it->second.lastFrame + 120 < m_Frame) {
            m_Gl.glDeleteVertexArrays(1, &it->second.vao);
            m_Gl.glDeleteBuffers(1, &it->second.vbo);
            m_Gl.glDeleteBuffers(1, &it->second.ibo);
            it = m_Meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_Textures.begin(); it != m_Textures.end();) {
        // A texture whose owner is gone is dropped at this check however recently it was drawn.
        if (it->second.lastFrame + 120 < m_Frame || (it->second.owned && it->second.owner.expired())) {
            m_Gl.glDeleteTextures(1, &it->second.id);
            it = m_Textures.erase(it);
        } else {
            ++it;
        }
    }
}

void GlRenderer::WaitForLastFrame() {
    // One frame in flight at most: the game's next step runs while the driver draws the last
    // frame, but it does not run ahead of it. A window drawn straight into is never made to wait
    // by a read of its target, and software GL would queue frame after frame in memory.
    if (!m_FrameDone) return;
    constexpr GLuint64 kOneSecond = 1000000000;
    // The flush bit makes sure the fence has been submitted, or the wait might not end. The result
    // is ignored: after one second the frame goes on regardless.
    m_Gl.glClientWaitSync(m_FrameDone, GL_SYNC_FLUSH_COMMANDS_BIT, kOneSecond);
    m_Gl.glDeleteSync(m_FrameDone);
    // Render stores a new fence without freeing an old one, so this has to be null by then.
    m_FrameDone = nullptr;
}

void GlRenderer::Render(int width, int height) {
    UiDrawList& ui = UiDrawList::Frame();
    ++m_Frame;
    std::vector<CameraView> views = RenderFrame::Build();
    m_Stats = {};
    m_Stats.frame = m_Frame;
    m_Stats.uiCommands = static_cast<int>(ui.cmds.size());
    m_Stats.uiTriangles = ui.indices.size() / 3;
    // A window without area or a failed start draws nothing, but the views are still built for the
    // statistics, and the UI list is emptied so that its commands do not linger into the next
    // frame.
    if (!m_Ready || width <= 0 || height <= 0) {
        for (CameraView& v : views)
            m_Stats.cameras.push_back(std::move(v.pass));
        ui.Clear();
        return;
    }
    // Kept for ReadPixels, which may be called after Render has returned.
    m_Width = width;
    m_Height = height;
    WaitForLastFrame();
    if (!m_Direct) EnsureTarget(m_Scene, width, height, true);
    m_Target = m_Direct ? 0 : m_Scene.fbo;
    m_Gl.glBindFramebuffer(GL_FRAMEBUFFER, m_Target);
    m_Gl.glViewport(0, 0, width, height);
    m_Gl.glDisable(GL_SCISSOR_TEST);
    // glClear obeys the colour mask, so the owed clear needs it fully open.
    m_Gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    m_Gl.glClearDepth(1.0);
    // The frame starts black with its depth cleared; the first camera's clear usually writes both.
    m_ColorPending = true;
    // Clean but not stored: draws may count on cleared depth, while GL still has to be told before
    // one tests it.
    m_DepthClean = true;
    m_DepthStored = false;
    DrawCameras(views, false, width, height);
    DrawUi(ui, width, height);
    DrawCameras(views, true, width, height);
    ui.Clear();
    // If nothing was drawn, the black is still owed and is written now.
    FlushClears(false);
    if (!m_Direct) {
        // The window shows a copy; the offscreen frame stays readable for screenshots.
        m_Gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Target);
        // Source and destination have the same size, so nearest filtering copies pixel for pixel.
        m_Gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        m_Gl.glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    m_Gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_Gl.glBindVertexArray(0);
    // The frame goes to the driver now, and the next one waits for it (see WaitForLastFrame).
    m_FrameDone = m_Gl.glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Without a flush the commands and their fence could sit in the driver's queue until the next
    // frame.
    m_Gl.glFlush();
    // Taken once the picture is complete and before Render returns, while the back buffer still
    // holds this frame.
    if (const auto path = ScreenCapture::TakePending()) {
        if (!SaveScreenshot(*path)) Log::Error("screen capture could not be written: " + *path);
    }
    // Goes last, when no draw still uses the mesh pointers and texture references it may
    // invalidate.
    Evict();
}

bool GlRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    // The size is 0 until a frame has been drawn. The outputs are left untouched on failure.
    if (!m_Ready || (!m_Direct && !m_Scene.fbo) || m_Width <= 0 || m_Height <= 0) return false;
    width = m_Width;
    height = m_Height;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> raw(row * height);
    m_Gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Target);
    m_Gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    m_Gl.glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    m_Gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    rgba.resize(raw.size());
    // GL returns the bottom row first, so rows are copied in reverse: with a height of 3, output
    // row 0 comes from raw row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(height - 1 - y) * row],
                    row);
    // The screen has no transparency; blending leaves partial alpha in the target.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return true;
}

// Returns false when there is no frame to read as well as when the file could not be written.
bool GlRenderer::SaveScreenshot(const std::string& path) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h)) return false;
    return PngCodec::Write(path, w, h, rgba);
}

}  // namespace engine
