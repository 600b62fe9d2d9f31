// GetFreeMemoryPercent: the free share of physical memory.
#include "uikit/GetFreeMemoryPercent.h"

#include <platform/process.h>

int GetFreeMemoryPercent() { return 100 - platform::GetMemoryLoadPercent(); }
