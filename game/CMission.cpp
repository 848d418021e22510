#include "game/CMission.h"

#include <algorithm>

namespace {
bool InRange(CMissionParam::eTYPE type) {
    const auto i = static_cast<std::int32_t>(type);
    return i >= 0 && i < static_cast<std::int32_t>(CMissionParam::eTYPE::NUM);
}
}  // namespace

void CMission::Setup() {
    m_Statistics.fill(0.0f);
}
void CMission::Update() {}
std::string CMission::GetMissionString() const {
    return {};
}

void CMission::AddStatistics(CMissionParam::eTYPE type, float add) {
    if (InRange(type)) m_Statistics[static_cast<std::size_t>(type)] += add;
}
void CMission::SetStatistics(CMissionParam::eTYPE type, float value) {
    if (InRange(type)) m_Statistics[static_cast<std::size_t>(type)] = value;
}
void CMission::MaxStatistics(CMissionParam::eTYPE type, float value) {
    if (InRange(type)) {
        auto& s = m_Statistics[static_cast<std::size_t>(type)];
        s = std::max(s, value);
    }
}
float CMission::GetStatistics(CMissionParam::eTYPE type) const {
    return InRange(type) ? m_Statistics[static_cast<std::size_t>(type)] : 0.0f;
}

// Placeholder: the mission block joins the save with the missions.
void CMission::SaveLoad(lib::libdef::CMemoryStream& /*stream*/, lib::libdef::CMemoryStream::eTYPE /*type*/) {}
