// SPDX-License-Identifier: MIT
#pragma once

// The look of a fresh window's drawing area, without a window: for drawings
// from the command line.

#include "drawing/Drawing.h"

#include <QSize>
#include <QString>

#include <filesystem>

namespace ui {

// The colours and captions a fresh window's drawing area shows, in the
// application's palette and font on its screen, from the window's
// description alone: no form, menu or setting is made.
drawing::TLook FreshLook();

// What a click draws in a fresh window whose client area is Size, with
// OrderText in the order box, written to Path as by the window's Save; no
// window is made, and no picture of the window's kind: a PNG or a GIF is
// drawn on a picture of one byte per pixel, an SVG on none. Throws what the
// click throws, and what writing throws.
void DrawToFile(const QSize& Size, const QString& OrderText, const std::filesystem::path& Path,
                const drawing::TDrawOptions& Options = {});

}  // namespace ui
