// SPDX-License-Identifier: MIT
#pragma once

// While a modal box is open, Qt drops a desktop's request to close the window
// that the box blocks. On X11 this watch keeps such a request, so that it can
// be carried out once the box is answered; on other platforms it keeps none.

#include <memory>

class QWidget;

namespace toolkit {

class TCloseRequestWatch {
public:
    explicit TCloseRequestWatch(QWidget* Window);
    ~TCloseRequestWatch();
    TCloseRequestWatch(const TCloseRequestWatch&) = delete;
    TCloseRequestWatch& operator=(const TCloseRequestWatch&) = delete;

    bool Requested() const;

private:
    class TFilter;
    std::unique_ptr<TFilter> Filter_;
};

}  // namespace toolkit
