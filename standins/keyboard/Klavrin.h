// The keyboard library (Klavrin.dll, built as libKlavrin.so): the scale keyboard's function
// keys reported through a callback. A host loads it by name and looks the four functions up;
// it never links it.
//
//   SetKBFunction(callback)  registers the callback (null: none); once it returns, a callback
//                            that was replaced is no longer running and is not called again
//   Start(port)              opens the keyboard on port 0 to 3: above 0 when it is there and
//                            started (again above 0 when already started on that port), else 0
//   Stop()                   stops it; presses not yet handed over are dropped
//   GetConnected()           1 while started, else 0
//
// The callback receives the key function (1 zero, 2 tare, 4 feed, 5 print) on the library's
// own thread, one press after another in the order they came.
#pragma once

extern "C" {
using KBFunction = void (*)(int keyFunction);

void SetKBFunction(KBFunction callback);
int Start(int port);
void Stop();
int GetConnected();
}
