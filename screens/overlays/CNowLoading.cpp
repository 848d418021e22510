#include "screens/overlays/CNowLoading.h"

void CNowLoading::Open() {
    m_bOpen = true;
}
void CNowLoading::Close() {
    m_bOpen = false;
}
