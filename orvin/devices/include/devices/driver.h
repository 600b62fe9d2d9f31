// The device layer of Orvin: the driver and what it wraps.
#pragma once

#include "devices/CZRDriver.h"
#include "devices/KeyboardCallback.h"
