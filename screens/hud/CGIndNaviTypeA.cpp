#include "screens/hud/CGIndNaviTypeA.h"

// Placeholders until the navigator windows are built.
void CGIndNaviTypeA::Setup() {}
void CGIndNaviTypeA::Clear() {}
void CGIndNaviTypeA::Exit() {}
void CGIndNaviTypeA::AddMessage(const std::string& /*message*/, std::int32_t /*facialNo*/,
                                std::int32_t /*effect*/, std::int32_t /*plateNo*/, std::int32_t /*imageNo*/,
                                std::int32_t /*missionIdx*/, bool /*bNotPause*/, std::int32_t /*naviIdx*/,
                                std::int32_t /*arrowNo*/) {}
