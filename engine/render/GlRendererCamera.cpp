// The GL back end's camera passes: clears, uniforms, the world draws and the blur, and the
// backdrop cameras (the sky) folded under the camera over them.
#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldBend.h"

namespace engine {

// Turns the camera's viewport, given as fractions of the target, into whole pixels by cutting off
// the fraction: on a target 1281 wide, x 0.5 starts at pixel 640. Width and height are at least 1,
// so an empty viewport still gives a usable rectangle. IsBackdropOf compares these rectangles, so
// two viewports that round to the same pixels count as equal.
GlRenderer::PixelRect GlRenderer::CameraRect(const Camera& cam, int width, int height) const {
    const Rect vr = cam.Viewport();
    return {static_cast<int>(vr.x * width), static_cast<int>(vr.y * height),
            std::max(1, static_cast<int>(vr.w * width)), std::max(1, static_cast<int>(vr.h * height))};
}

// Carries out the camera's clear flags on rectangle r, or only notes the clear as owed.
// m_DepthClean means the depth buffer counts as holding its cleared value throughout, and
// m_DepthStored that this value has really been written. A partial clear sets neither, because the
// rest of the target keeps its older depth.
void GlRenderer::ClearCamera(const Camera& cam, const PixelRect& r) {
    const int x = r.x, y = r.y, w = r.w, h = r.h;
    const bool whole = x <= 0 && y <= 0 && x + w >= m_Width && y + h >= m_Height;
    // glClear ignores the viewport, so only the scissor box keeps it inside r. It does obey the
    // depth mask, which an earlier draw may have left off.
    const auto scissored = [&](GLbitfield bits) {
        m_Gl.glEnable(GL_SCISSOR_TEST);
        m_Gl.glScissor(x, y, w, h);
        m_Gl.glDepthMask(GL_TRUE);
        m_Gl.glClear(bits);
        m_Gl.glDisable(GL_SCISSOR_TEST);
    };
    switch (cam.GetClearFlags()) {
        case Camera::ClearFlags::Color: {
            // Around a part of the target the frame's black is still owed.
            if (!whole) FlushClears(true);
            const Color bg = cam.BackgroundColor();
            m_Gl.glClearColor(bg.r, bg.g, bg.b, 1);
            // The depth bit is dropped only when the cleared value is already in the buffer. Depth
            // that is clean but still owed is cleared here together with the colour.
            const GLbitfield bits =
                GL_COLOR_BUFFER_BIT | (m_DepthClean && m_DepthStored ? 0 : GL_DEPTH_BUFFER_BIT);
            if (whole) {
                m_Gl.glDisable(GL_SCISSOR_TEST);
                m_Gl.glDepthMask(GL_TRUE);
                m_Gl.glClear(bits);
                // This clear covers the whole target, so the black still owed would be painted
                // over and can be dropped.
                m_ColorPending = false;
                m_DepthClean = m_DepthStored = true;
            } else {
                scissored(bits);
            }
            break;
        }
        case Camera::ClearFlags::Depth:
            if (m_DepthClean) break;
            if (whole) {
                // Owed until a draw tests depth: a camera that draws nothing then costs nothing.
                m_DepthClean = true;
                m_DepthStored = false;
            } else {
                scissored(GL_DEPTH_BUFFER_BIT);
            }
            break;
        case Camera::ClearFlags::Nothing:
            break;
    }
}

// Gathers what the world shaders need from the camera, bend, light and fog settings, without
// touching GL. Raising the stamp makes each program's uploaded values stale, and DrawItems uploads
// them again when it next switches to that program. Call it before the draws of each camera, and
// again when going back to an earlier one.
void GlRenderer::SetCameraUniforms(const Camera& cam) {
    ++m_CameraStamp;
    CameraUniforms& u = m_CameraUniforms;
    u.viewProj = cam.ViewProjection();
    const Transform& ct = cam.GetTransform();
    u.camPos = ct.Position();
    u.camFwd = ct.Forward();
    const Vec3 pivot = WorldBend::Pivot();
    const float bend[4] = {WorldBend::BendX() * WorldBend::kStrength,
                           WorldBend::BendZ() * WorldBend::kStrength, pivot.x, pivot.z};
    std::copy(std::begin(bend), std::end(bend), u.bend);
    const Color amb = RenderSettings::AmbientColor();
    u.ambient = {amb.r, amb.g, amb.b};
    // Without an active light the direction is a placeholder and the colour is black, so lit
    // materials get the ambient colour alone.
    u.lightDir = {0, -1, 0};
    u.lightColor = {0, 0, 0};
    if (Light* light = Light::Main()) {
        u.lightDir = Normalize(light->GetTransform().Forward());
        const Color lc = light->GetColor() * light->Intensity();
        u.lightColor = {lc.r, lc.g, lc.b};
    }
    const Color fc = RenderSettings::FogColor();
    u.fogColor = {fc.r, fc.g, fc.b};
    u.fogParams = {RenderSettings::FogStart(), RenderSettings::FogEnd(), RenderSettings::FogDensity()};
    // This value is not sent as a uniform: DrawItems uses it to pick the shader variant. Zero is
    // kept for no fog, so the modes of the settings start at 1.
    u.fogMode = RenderSettings::FogEnabled() ? 1 + static_cast<int>(RenderSettings::GetFogMode()) : 0;
}

// Sends the gathered values to p, which must be the program in use, because glUniform calls act on
// the current one. Storing the stamp first marks p as up to date, so further draws with it under
// the same camera skip all this.
void GlRenderer::ApplyCameraUniforms(Program& p) {
    using U = GlShaders::Uniform;
    const CameraUniforms& u = m_CameraUniforms;
    p.cameraStamp = m_CameraStamp;
    const auto vec3 = [&](U name, const Vec3& v) { m_Gl.glUniform3f(p.U(name), v.x, v.y, v.z); };
    m_Gl.glUniformMatrix4fv(p.U(U::ViewProj), 1, GL_FALSE, u.viewProj.m);
    vec3(U::CamPos, u.camPos);
    vec3(U::CamFwd, u.camFwd);
    m_Gl.glUniform4f(p.U(U::Bend), u.bend[0], u.bend[1], u.bend[2], u.bend[3]);
    vec3(U::Ambient, u.ambient);
    vec3(U::LightDir, u.lightDir);
    vec3(U::LightColor, u.lightColor);
    vec3(U::FogColor, u.fogColor);
    vec3(U::FogParams, u.fogParams);
}

// Draws items first up to but not including last, in the order given, with the uniforms last set
// by SetCameraUniforms. With atFar every fragment gets depth 1 through the depth range, which is
// put back at the end. Under GL_LEQUAL such a fragment passes where the buffer still holds 1 and
// fails where an earlier draw left, say, 0.8.
void GlRenderer::DrawItems(const std::vector<DrawItem>& items, std::size_t first, std::size_t last,
                           bool atFar) {
    using U = GlShaders::Uniform;
    const bool bent = !WorldBend::IsFlat();
    m_Gl.glActiveTexture(GL_TEXTURE0);
    m_Gl.glDepthFunc(GL_LEQUAL);
    if (atFar) m_Gl.glDepthRange(1, 1);
    const Program* current = nullptr;
    for (std::size_t i = first; i < last; ++i) {
        const DrawItem& d = items[i];
        GpuMesh* g = Upload(*d.mesh);
        if (!g->indexCount) continue;
        const Shader& s = d.material->GetShader();
        // Holds a reference to the material's texture for the whole turn of the loop, so that it
        // outlives the draw that uses it.
        const std::shared_ptr<Texture> own = d.mainTexture ? nullptr : d.material->MainTexture();
        const GpuTexture& tex = Bind(d.mainTexture ? d.mainTexture : own.get());
        GlShaders::WorldVariant variant;
        variant.lit = s.lit;
        variant.flatLit = s.lit && g->flatNormals;
        variant.bend = s.bend && bent;
        variant.textured = !tex.plainWhite;
        variant.fogMode = s.fog ? m_CameraUniforms.fogMode : 0;
        // Tied to fog, since the shader reads this switch only inside its fog code; without fog an
        // additive material shares the ordinary variant.
        variant.additive = variant.fogMode != 0 && s.blend == Shader::Blend::Additive;
        Program& p = WorldProgram(variant);
        if (!p.id) continue;
        if (&p != current) {
            m_Gl.glUseProgram(p.id);
            if (p.cameraStamp != m_CameraStamp) ApplyCameraUniforms(p);
            current = &p;
        }
        // Against a depth buffer that holds only its cleared value every fragment passes, so a
        // draw that writes no depth need not read it (the sky over the whole screen). A draw at
        // the far plane tests any other depth, so that it shows only where nothing was drawn.
        const bool testsDepth = atFar ? !m_DepthClean : s.depthTest && !(m_DepthClean && !s.depthWrite);
        // Clears still owed must reach the target before the first pixel does, and the depth clear
        // is asked for only if this draw tests depth. Items skipped above never get here, so they
        // force no clear.
        FlushClears(testsDepth);
        switch (s.blend) {
            case Shader::Blend::Opaque:
                m_Gl.glDisable(GL_BLEND);
                break;
            case Shader::Blend::Alpha:
                m_Gl.glEnable(GL_BLEND);
                // The separate alpha factors build up coverage: a source alpha of 0.5 over a
                // target alpha of 1 leaves 1, where the colour factors would give 0.75.
                m_Gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                         GL_ONE_MINUS_SRC_ALPHA);
                break;
            case Shader::Blend::Additive:
                m_Gl.glEnable(GL_BLEND);
                // Colour is added in proportion to source alpha, while the target's own alpha
                // stays as it was.
                m_Gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                break;
        }
        if (testsDepth)
            m_Gl.glEnable(GL_DEPTH_TEST);
        else
            m_Gl.glDisable(GL_DEPTH_TEST);
        m_Gl.glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
        // Depth is written only where it is tested.
        if (testsDepth && s.depthWrite) m_DepthClean = false;
        m_Gl.glUniformMatrix4fv(p.U(U::Model), 1, GL_FALSE, d.model.m);
        // The untextured variants do not declare the scale and offset uniform, so there is nothing
        // to set for them.
        if (variant.textured) {
            const Vec2 st = d.material->GetTextureScale("_MainTex"),
                       off = d.material->GetTextureOffset("_MainTex");
            m_Gl.glUniform4f(p.U(U::UvST), st.x, st.y, off.x, off.y);
        }
        const Color tint = d.material->GetTint();
        m_Gl.glUniform4f(p.U(U::Tint), tint.r, tint.g, tint.b, tint.a);
        m_Gl.glBindVertexArray(g->vao);
        m_Gl.glDrawElements(d.mesh->topology == Mesh::Topology::Lines ? GL_LINES : GL_TRIANGLES,
                            g->indexCount, GL_UNSIGNED_SHORT, nullptr);
    }
    if (atFar) m_Gl.glDepthRange(0, 1);
}

// Draws one camera on its own: clear, uniforms, all items, then the blur, which needs the finished
// picture. The viewport is set here because ClearCamera does not set it.
void GlRenderer::DrawCamera(CameraView& view, int width, int height) {
    const PixelRect r = CameraRect(*view.camera, width, height);
    m_Gl.glBindFramebuffer(GL_FRAMEBUFFER, m_Target);
    m_Gl.glViewport(r.x, r.y, r.w, r.h);
    ClearCamera(*view.camera, r);
    SetCameraUniforms(*view.camera);
    DrawItems(view.items, 0, view.items.size(), false);
    // The last item may have switched depth writes off, and a later glClear of depth would then do
    // nothing.
    m_Gl.glDepthMask(GL_TRUE);
    if (view.pass.blurred) DrawBlur(view, r);
}

// Counts the items at the front of the list that may be drawn before a backdrop: opaque, testing
// and writing depth, and clear of the far plane. It stops at the first that fails, even if later
// ones would pass, so the drawing order within the camera is kept.
std::size_t GlRenderer::OpaqueLead(const CameraView& view) const {
    const Camera& cam = *view.camera;
    const Transform& ct = cam.GetTransform();
    const Vec3 camPos = ct.Position(), camFwd = ct.Forward();
    // The farthest a draw may reach and still leave its depth well short of the far plane's
    // (a 24-bit buffer rounds depths within about 6e-8 of it to the far plane itself).
    constexpr float kMargin = 1e-5f;
    const float n = cam.NearClip(), f = cam.FarClip();
    // Perspective depth crowds towards the far plane, so the limit is the distance whose depth is
    // 1 - kMargin. With near 0.1 and far 1000 that is 100 / 0.11, about 909. Orthographic depth is
    // linear, and the same planes give about 999.99.
    const float reach = cam.Orthographic() ? f - kMargin * (f - n) : n * f / (n + kMargin * (f - n));
    const bool bent = !WorldBend::IsFlat();
    std::size_t lead = 0;
    for (const DrawItem& d : view.items) {
        const Shader& s = d.material->GetShader();
        if (s.blend != Shader::Blend::Opaque || !s.depthTest || !s.depthWrite) break;
        Bounds b = d.mesh->GetBounds().Transformed(d.model);
        // The vertex shader moves bent vertices in world space, so the bounds have to be bent as
        // well before they are measured.
        if (s.bend && bent) b = WorldBend::BendBounds(b);
        // Distance along the view axis to the farthest corner of the box. Looking along z at a box
        // centred 100 ahead with a z extent of 5, it is 105.
        const float farthest = Dot(b.center - camPos, camFwd) + std::abs(camFwd.x) * b.extents.x +
                               std::abs(camFwd.y) * b.extents.y + std::abs(camFwd.z) * b.extents.z;
        // Written as a negated test so that a NaN distance also ends the run.
        if (!(farthest <= reach)) break;
        ++lead;
    }
    return lead;
}

// Tells whether DrawUnder may draw these two cameras together. A backdrop without items is
// refused, as there would be no covered pixels to save.
bool GlRenderer::IsBackdropOf(const CameraView& under, const CameraView& over, int width, int height) const {
    // The backdrop clears colour and depth over the very pixels the camera over it draws, which
    // keeps the depth it is given; it is not blurred on its own, and writes no depth, so the
    // camera over it sees the same depth either way.
    if (under.camera->GetClearFlags() != Camera::ClearFlags::Color ||
        over.camera->GetClearFlags() != Camera::ClearFlags::Depth || under.pass.blurred ||
        under.items.empty() ||
        !(CameraRect(*under.camera, width, height) == CameraRect(*over.camera, width, height)))
        return false;
    return std::none_of(under.items.begin(), under.items.end(),
                        [](const DrawItem& d) { return d.material->GetShader().depthWrite; });
}

void GlRenderer::DrawUnder(CameraView& under, CameraView& over, std::size_t lead, int width, int height) {
    // Opaque draws that replace a pixel outright do not care what is under it, so the backdrop
    // may come after them; pushed to the far plane, it then fills only the pixels they left.
    const PixelRect r = CameraRect(*over.camera, width, height);
    m_Gl.glBindFramebuffer(GL_FRAMEBUFFER, m_Target);
    m_Gl.glViewport(r.x, r.y, r.w, r.h);
    ClearCamera(*under.camera, r);
    // The second clear keeps the order of two separate passes. When r covers the whole target, the
    // first has already left depth clean and this one does nothing.
    ClearCamera(*over.camera, r);
    SetCameraUniforms(*over.camera);
    DrawItems(over.items, 0, lead, false);
    SetCameraUniforms(*under.camera);
    DrawItems(under.items, 0, under.items.size(), true);
    // The backdrop's matrices are current by now, so the upper camera's must be set again. Its
    // remaining items may blend, and so need the backdrop's pixels already beneath them.
    SetCameraUniforms(*over.camera);
    DrawItems(over.items, lead, over.items.size(), false);
    m_Gl.glDepthMask(GL_TRUE);
    if (over.pass.blurred) DrawBlur(over, r);
}

// Draws the cameras on the chosen side of the UI in list order, joining a backdrop with the camera
// right after it when that camera has at least one leading opaque item. The pass data is moved
// into the statistics only after drawing, since the blur still reads it.
void GlRenderer::DrawCameras(std::vector<CameraView>& views, bool overUi, int width, int height) {
    std::vector<CameraView*> pass;
    for (CameraView& v : views)
        if (v.camera->DrawsOverUi() == overUi) pass.push_back(&v);
    for (std::size_t i = 0; i < pass.size(); ++i) {
        CameraView& v = *pass[i];
        const std::size_t lead = i + 1 < pass.size() && IsBackdropOf(v, *pass[i + 1], width, height)
                                     ? OpaqueLead(*pass[i + 1])
                                     : 0;
        if (lead > 0) {
            DrawUnder(v, *pass[i + 1], lead, width, height);
            m_Stats.cameras.push_back(std::move(v.pass));
            // Steps past the upper camera, which is already drawn. With sky, world and overlay
            // cameras, the first turn draws sky and world and the next goes on with the overlay.
            m_Stats.cameras.push_back(std::move(pass[++i]->pass));
        } else {
            DrawCamera(v, width, height);
            m_Stats.cameras.push_back(std::move(v.pass));
        }
    }
}

// Shrinks the camera's rectangle into m_BlurA, blurs it back and forth between two small targets,
// and lays the result over the frame. It does nothing if the camera's object has no BlurEffect.
void GlRenderer::DrawBlur(const CameraView& view, const PixelRect& r) {
    const int x = r.x, y = r.y, w = r.w, h = r.h;
    const BlurEffect* blur = view.camera->GetObject().GetComponent<BlurEffect>();
    if (!blur) return;
    const int ds = blur->Downsample();
    // Each downsample step halves the size, so 1280 pixels shifted by 2 become 320. The floor of 1
    // keeps the divisions below valid for tiny rectangles.
    const int bw = std::max(1, w >> ds), bh = std::max(1, h >> ds);
    EnsureTarget(m_BlurA, bw, bh, false);
    EnsureTarget(m_BlurB, bw, bh, false);
    // The copy reads the target, so an owed colour clear has to be carried out first; depth is not
    // read.
    FlushClears(false);
    m_Gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Target);
    m_Gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_BlurA.fbo);
    m_Gl.glBlitFramebuffer(x, y, x + w, y + h, 0, 0, bw, bh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    m_Gl.glDisable(GL_DEPTH_TEST);
    m_Gl.glDisable(GL_BLEND);
    m_Gl.glUseProgram(m_BlurProgram.id);
    m_Gl.glActiveTexture(GL_TEXTURE0);
    m_Gl.glViewport(0, 0, bw, bh);
    const float size = blur->BlurSize();
    // Each round blurs sideways from A into B, then vertically from B into A. The result therefore
    // always ends in A, which with zero rounds is simply the shrunken copy. One step is the blur
    // size in small pixels: size 2 at width 320 gives 0.00625 in uv.
    for (int i = 0; i < blur->Iterations(); ++i) {
        m_Gl.glBindFramebuffer(GL_FRAMEBUFFER, m_BlurB.fbo);
        m_Gl.glBindTexture(GL_TEXTURE_2D, m_BlurA.color);
        m_Gl.glUniform2f(m_BlurProgram.U(GlShaders::Uniform::Step), size / static_cast<float>(bw), 0);
        DrawFullscreen();
        m_Gl.glBindFramebuffer(GL_FRAMEBUFFER, m_BlurA.fbo);
        m_Gl.glBindTexture(GL_TEXTURE_2D, m_BlurB.color);
        m_Gl.glUniform2f(m_BlurProgram.U(GlShaders::Uniform::Step), 0, size / static_cast<float>(bh));
        DrawFullscreen();
    }
    // The blurred copy goes over the sharp frame with the effect's alpha.
    m_Gl.glBindFramebuffer(GL_FRAMEBUFFER, m_Target);
    m_Gl.glViewport(x, y, w, h);
    m_Gl.glEnable(GL_BLEND);
    m_Gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    m_Gl.glUseProgram(m_Copy.id);
    m_Gl.glUniform1f(m_Copy.U(GlShaders::Uniform::Alpha), view.pass.blurAlpha);
    m_Gl.glBindTexture(GL_TEXTURE_2D, m_BlurA.color);
    DrawFullscreen();
    m_Gl.glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
