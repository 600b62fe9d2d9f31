// Chief header of the core object: the scale's working state and its screen-object table.
#pragma once

#include "core/CZRScaleCore.h"
#include "core/CZRScaleCoreObjects.h"
