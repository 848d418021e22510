/*
 * Buffers pointer events in two lists: Push fills one while the frame reads the other, and
 * BeginFrame swaps them and empties the old one.
 */
#include "engine/input/InputEvent.h"

namespace engine {
namespace {
std::vector<InputEvent> g_Queued;
std::vector<InputEvent> g_Frame;
}  // namespace

void InputQueue::Push(const InputEvent& e) {
    g_Queued.push_back(e);
}
const std::vector<InputEvent>& InputQueue::FrameEvents() {
    return g_Frame;
}
void InputQueue::BeginFrame() {
    g_Frame.swap(g_Queued);
    g_Queued.clear();
}
void InputQueue::Clear() {
    g_Queued.clear();
    g_Frame.clear();
}

}  // namespace engine
