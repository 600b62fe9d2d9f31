// PlaySoundFile: a wave file played once, never a default sound; no name stops the sound.
#include "uikit/PlaySoundFile.h"

#include <platform/process.h>

platform::BOOL PlaySoundFile(const char* fileName, platform::BOOL synchronous) {
    if (fileName == nullptr) {
        platform::StopSound();
        return platform::TRUE;
    }
    return platform::PlaySoundFile(fileName, synchronous != 0) ? platform::TRUE : platform::FALSE;
}
