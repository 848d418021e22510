/*
 * Builds the frame's camera views, keeps their pass statistics and counts the UI commands, drawing
 * nothing.
 */
#include "engine/render/NullRenderer.h"

#include "engine/render/RenderFrame.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/UiDrawList.h"

namespace engine {

void NullRenderer::Render(int, int) {
    // Saved before the reset below, so the frame number keeps rising while the other counts start
    // afresh.
    const std::uint64_t frame = m_Stats.frame + 1;
    m_Stats = {};
    m_Stats.frame = frame;
    for (CameraView& v : RenderFrame::Build())
        m_Stats.cameras.push_back(std::move(v.pass));
    UiDrawList& ui = UiDrawList::Frame();
    m_Stats.uiCommands = static_cast<int>(ui.cmds.size());
    m_Stats.uiTriangles = ui.indices.size() / 3;
    // Emptied after counting, so these commands are not counted again.
    ui.Clear();
    ScreenCapture::TakePending();  // no pixels to write
}

}  // namespace engine
