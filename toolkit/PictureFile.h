// SPDX-License-Identifier: MIT
#pragma once

// Pictures written to files: the pixels as PNG, or a drawing as SVG. A file
// is written under a temporary name and renamed once whole, so that a failure
// leaves nothing half-written; a failure throws EWriteError, whose message
// names the file and gives the system's reason.

#include "runtime/Exception.h"

#include <cstdint>
#include <functional>
#include <optional>

class QImage;
class QString;
class QSize;

namespace toolkit {

class TSvgCanvas;

class EWriteError : public runtime::Exception {
public:
    using Exception::Exception;
};

enum class TPictureFormat { Png, Svg };

// The format a file's name asks for by its extension, ".png" or ".svg" in
// either case; none for any other.
std::optional<TPictureFormat> PictureFormatOf(const QString& Path);

// The same, where a name that asks for none is an EWriteError naming it.
TPictureFormat PictureFormatFor(const QString& Path);

void SavePng(const QImage& Picture, const QString& Path);

// Draw draws on an SVG canvas of Size with those colours (0xAARRGGBB); what
// it draws is written to Path as it goes.
void SaveSvg(const QString& Path, const QSize& Size, uint32_t Background, uint32_t Pen,
             const std::function<void(TSvgCanvas& Canvas)>& Draw);

}  // namespace toolkit
