// SPDX-License-Identifier: MIT
#pragma once

// The areas of the paint events a widget receives while this watches it.

#include <QEvent>
#include <QList>
#include <QObject>
#include <QPaintEvent>
#include <QRect>
#include <QWidget>

class TPaintAreas final : public QObject {
public:
    explicit TPaintAreas(QWidget* Watched) { Watched->installEventFilter(this); }

    QList<QRect> Areas;

    bool eventFilter(QObject* /*Watched*/, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint)
            Areas.append(static_cast<QPaintEvent*>(Event)->rect());
        return false;
    }
};
