#include "screens/hud/CGIndNaviTypeB.h"

// Placeholders until the navigator windows are built.
void CGIndNaviTypeB::Setup() {}
void CGIndNaviTypeB::Clear() {}
void CGIndNaviTypeB::Exit() {}
void CGIndNaviTypeB::AddMessage(const std::string& /*message*/, std::int32_t /*facialNo*/,
                                std::int32_t /*effect*/, bool /*bAchievement*/, std::int32_t /*naviIdx*/) {}
