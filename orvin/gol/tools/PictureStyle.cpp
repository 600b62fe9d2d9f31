/*
 * Builds a button face in layers, each painted over the one before: ground, frame, the shadow of a
 * raised button, then the face, from which the icon's box is derived.
 */
#include "PictureStyle.h"

#include <algorithm>

namespace pictures {

Box Face(PictureCanvas& c, State state, COLORREF ground) {
    const double w = c.Width(), h = c.Height();
    const double radius = std::min(w, h) / 7;
    const double edge = std::max(2.0, std::min(w, h) / 24);
    const double press = state == State::Down ? std::max(2.0, h / 24) : 0;
    const double lift = state == State::Up ? std::max(3.0, h / 16) : 0;
    c.Fill(ground);
    c.RoundRect(0, 0, w, h, radius, state == State::Disabled ? kDisabledInk : kInk);
    if (state == State::Up) c.RoundRect(edge, edge, w - edge, h - edge, radius - edge, kShadow);
    // On a 128 x 96 canvas edge and press are 4 and lift is 6: a raised face spans 4 to 86
    // vertically, leaving shadow visible below it, and a pressed one 8 to 92.
    const double l = edge + press, t = edge + press, r = w - edge, b = h - edge - lift;
    switch (state) {
    case State::Up: c.RoundRectGradient(l, t, r, b, radius - edge, kFaceTop, kFaceBottom); break;
    case State::Down: c.RoundRectGradient(l, t, r, b, radius - edge, kPressedTop, kPressedBottom); break;
    case State::Disabled: c.RoundRect(l, t, r, b, radius - edge, kDisabledFace); break;
    }
    const double pad = std::min(w, h) / 6;
    return {l + pad, t + pad, r - pad, b - pad};
}

COLORREF InkFor(State state) { return state == State::Disabled ? kDisabledInk : kInk; }

}  // namespace pictures
