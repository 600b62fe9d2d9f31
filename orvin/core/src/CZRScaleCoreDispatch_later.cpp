// The search opened by a scenario object belongs to the printing feature; until its code
// replaces this file, the search screen opens with the kinds allowed.
#include "core/CZRScaleCore.h"

void CZRScaleCore::OpenSearch(int kinds) {
    m_nSearchKinds = kinds;
    SetMode(2);
}
