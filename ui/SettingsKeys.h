// SPDX-License-Identifier: MIT
#pragma once

// What the window keeps between runs, by the keys of its settings: all of
// them here, so that none is written under two names.

namespace ui::Keys {

inline constexpr char ColourAlong[] = "Draw/Gradient";        // whether drawings are coloured along the curve
inline constexpr char SaveFolder[] = "Save/Folder";           // where the last picture was saved
inline constexpr char SaveType[] = "Save/Type";               // its format, by its suffix
inline constexpr char MapFolder[] = "Map/Folder";             // where the last file to map was chosen
inline constexpr char MapKind[] = "Map/Kind";                 // what it was read as, by the dialog's type
inline constexpr char RegionsFolder[] = "Map/RegionsFolder";  // where the last labels or shades were chosen
inline constexpr char MapLayout[] = "Map/Layout";             // how maps are laid, by name; empty for each kind's own

}  // namespace ui::Keys
