// A host library of the control tests (see TestHost.h).
#include "TestHost.h"

#include "ICreateLabel.h"

extern "C" platform::HRESULT EtikonTestHostCreate(const platform::IID& iid, void** object) {
    return platform::CoCreateInstance(etikon::CLSID_CreateLabel, nullptr, platform::CLSCTX_INPROC_SERVER, iid,
                                      object);
}
