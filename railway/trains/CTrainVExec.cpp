// The Velmo train's drive through the plan. Until the plan's execution joins, the
// train stands at its start and each of these says so once in the log.
#include "engine/core/Log.h"
#include "railway/trains/CTrainV.h"

namespace {
void LogOnce(bool& done, const char* text) {
    if (done) return;
    done = true;
    engine::Log::Info(text);
}
bool g_bLogExec = false;
bool g_bLogLocus = false;
}  // namespace

void CTrainV::CalcATSPosArray() {
    // Along its own step only; the plan's route ahead joins with the execution.
    CTrainBase::CalcATSPosArray();
}

float CTrainV::UpdateTrainPosition(const float /*spd*/) {
    if (!m_bStop) LogOnce(g_bLogExec, "trains: the Velmo train's plan execution waits for route planning");
    m_bStop = true;
    return 0.0f;
}

void CTrainV::StartVelmoStepExec() {
    LogOnce(g_bLogExec, "trains: the Velmo train's plan execution waits for route planning");
    // Nothing is driven, so the plan ends at once and the HUD goes on.
    m_bStop = true;
}

void CTrainV::UpdateVelmoLocus() {
    LogOnce(g_bLogLocus, "trains: the Velmo train's locus waits for route planning");
}
