// Beep and WAV playback (process.h).
#include "platform/files.h"
#include "platform/process.h"

namespace platform {

void Beep() {}

bool PlaySoundFile(std::string_view systemPath, bool) { return FileExists(systemPath); }

void StopSound() {}

}  // namespace platform
