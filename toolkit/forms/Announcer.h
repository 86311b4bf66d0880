// SPDX-License-Identifier: MIT
#pragma once

// Says a short text to a running screen reader, once. Screen readers speak a
// change of description only for the control that has the focus (and Qt 6.4
// sends the object instead of the new text), but they speak a notification
// as it shows: this is one, shown anew for each text. It takes no room and
// paints nothing.

#include <QWidget>

#include <optional>

namespace toolkit {

class TAnnouncer final : public QWidget {
    Q_OBJECT
public:
    explicit TAnnouncer(QWidget* Parent);

    void Announce(const QString& Text);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Show(const QString& Text);
    std::optional<QString> Waiting_;  // until the window is active again
};

}  // namespace toolkit
