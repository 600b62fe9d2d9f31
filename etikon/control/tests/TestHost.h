// A host library of the control tests: creates CreateLabel by its class id, as Orvin's and
// Tagrex's wrappers do, without linking Etikon.
#pragma once

#include "platform/com.h"

extern "C" platform::HRESULT EtikonTestHostCreate(const platform::IID& iid, void** object);
