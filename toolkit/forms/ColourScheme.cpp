// SPDX-License-Identifier: MIT
#include "toolkit/forms/ColourScheme.h"

#include <QApplication>
#include <QColor>
#include <QStyle>

namespace toolkit {

QPalette SchemePalette(TColourScheme Scheme)
{
    // Light is the style's own, which a window has with no desktop scheme.
    if (Scheme == TColourScheme::Light)
        return QApplication::style()->standardPalette();
    // Dark: light grey on near-black, as desktops' dark schemes have it.
    QPalette Dark;
    Dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    Dark.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    Dark.setColor(QPalette::Base, QColor(0x30, 0x30, 0x30));
    Dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    Dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    Dark.setColor(QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0));
    return Dark;
}

}  // namespace toolkit
