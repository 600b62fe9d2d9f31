// The share of physical memory that is free, in percent (100 - the memory load).
#pragma once

int GetFreeMemoryPercent();
