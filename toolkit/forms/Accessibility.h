// SPDX-License-Identifier: MIT
#pragma once

// How the program's widgets present themselves to a screen reader beyond
// what Qt gives every widget:
// - a form that is a window is a window, not a plain client area;
// - the pixel surface is a canvas, named, whose text is its description
//   (what is drawn), so that a review of the screen reads it;
// - a button's description is what its last press did, read when its user
//   asks where the focus is;
// - an announcer is a notification, which screen readers speak as it shows.

namespace toolkit {

// Once, after the application object is made; again does nothing.
void InstallAccessibility();

}  // namespace toolkit
