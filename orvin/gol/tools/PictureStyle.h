// The look of the generated pictures: one palette and one way to draw a button face, so that
// every screen reads the same way on a shop's touch screen. Light faces carry dark icons and
// the black captions the screens bind to buttons; a pressed button turns amber; a disabled
// one is flat grey. Dark panels carry the screens' white texts.
#pragma once

#include "PictureCanvas.h"

namespace pictures {

using platform::RGB;

constexpr COLORREF kInk = RGB(16, 32, 64);               // icons and frames
constexpr COLORREF kFaceTop = RGB(255, 255, 255);         // a raised button
constexpr COLORREF kFaceBottom = RGB(214, 222, 234);
constexpr COLORREF kPressedTop = RGB(255, 214, 72);       // a pressed button
constexpr COLORREF kPressedBottom = RGB(240, 170, 0);
constexpr COLORREF kDisabledFace = RGB(188, 192, 198);    // a disabled button
constexpr COLORREF kDisabledInk = RGB(132, 138, 148);
constexpr COLORREF kShadow = RGB(60, 70, 90);
constexpr COLORREF kWindowFace = RGB(226, 231, 238);      // windows with black captions
constexpr COLORREF kWindowEdge = RGB(150, 162, 182);
constexpr COLORREF kPanel = RGB(14, 34, 72);              // panels under white texts
constexpr COLORREF kPanelEdge = RGB(70, 100, 150);
constexpr COLORREF kBar = RGB(44, 56, 80);                // the control bar and the keypad
constexpr COLORREF kGo = RGB(0, 150, 70);                 // lit indicators, confirming keys
constexpr COLORREF kLit = RGB(60, 230, 120);
constexpr COLORREF kStop = RGB(210, 30, 30);              // faults, clearing keys
constexpr COLORREF kAmber = RGB(255, 190, 0);

enum class State { Up, Down, Disabled };

// The inner box of a face, where its icon goes.
struct Box {
    double left, top, right, bottom;
    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    double CentreX() const { return (left + right) / 2; }
    double CentreY() const { return (top + bottom) / 2; }
    double Side() const { return Width() < Height() ? Width() : Height(); }
};

// Draws a button face over the whole canvas, its rounded corners showing `ground` (the
// surface the button sits on), and returns the box for its icon (moved by the press).
Box Face(PictureCanvas& canvas, State state, COLORREF ground = kWindowFace);
// The ink for an icon on a face of the state.
COLORREF InkFor(State state);

}  // namespace pictures
