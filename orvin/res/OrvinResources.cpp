// Orvin's resource library: the script Orvin.rc is embedded by scale_add_resources; this file
// gives the library its one object.
#include "res/OrvinResources.h"
