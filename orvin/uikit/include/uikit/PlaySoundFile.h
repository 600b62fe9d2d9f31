// Plays a wave file, never a default sound; a null name stops the sound.
#pragma once

#include <platform/types.h>

// Synchronous: waits until the sound has ended. Otherwise returns at once and a sound
// already playing is not waited for. TRUE when the sound was played (or stopped).
platform::BOOL PlaySoundFile(const char* fileName, platform::BOOL synchronous);
