// SPDX-License-Identifier: MIT
#pragma once

// The clipboard, for the drawing area's menu.

#include "toolkit/pictures/Canvas.h"

namespace toolkit {

// Puts Pixels on the clipboard: as an image, and as the PNG that other
// programs most often ask for, encoded here the fast way rather than by Qt
// when they ask.
void CopyToClipboard(const TPixels& Pixels);

}  // namespace toolkit
