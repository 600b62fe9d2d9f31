// Etikon's string table (etikon/res/Etikon.rc, compiled into the library): default field
// texts and number formats, by id.
#include "FieldTexts.h"

#include "platform/resource.h"

namespace etikon {

std::string EtikonString(unsigned id) { return platform::LoadString(id); }

}  // namespace etikon
