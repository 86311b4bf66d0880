// SPDX-License-Identifier: MIT
#pragma once

// The two colour schemes a drawing made without a window can be asked for:
// the colours a window takes from a light desktop, and from a dark one.

#include <QPalette>

namespace toolkit {

enum class TColourScheme { Light, Dark };

// The palette of a scheme: its window colour is the background, its text
// colour the pen and the captions.
QPalette SchemePalette(TColourScheme Scheme);

}  // namespace toolkit
