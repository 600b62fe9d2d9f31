// The search screen opened by a scenario object, with the search kinds that object allows.
#include "core/CZRScaleCore.h"

void CZRScaleCore::OpenSearch(int kinds) {
    m_nSearchKinds = kinds;
    SetMode(2);
}
