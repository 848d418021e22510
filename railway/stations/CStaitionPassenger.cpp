// The station's economy: passengers, fares and town growth.
#include "engine/core/Log.h"
#include "railway/stations/CStaition.h"

namespace {

// One line per stand-in and run, so a long game does not flood the log.
void Waiting(bool& bLogged, const char* what) {
    if (bLogged) return;
    bLogged = true;
    engine::Log::Info(std::string("CStaition: ") + what + " waits for the station economy");
}

}  // namespace

void CStaition::UpdatePassenger(float /*step*/) {
    static bool bLogged = false;
    Waiting(bLogged, "passenger appearance");
}

void CStaition::AddElementPoint() {
    static bool bLogged = false;
    Waiting(bLogged, "town element points");
}

void CStaition::ClearDayParam() {
    static bool bLogged = false;
    Waiting(bLogged, "the day end");
}
