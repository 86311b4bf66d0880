// SPDX-License-Identifier: MIT
#pragma once

// Work that takes long (reading a large file) on a thread of its own, while
// the window answers: a dialog shows how far it is once it takes more than a
// moment, and its Cancel, or Esc, stops it.

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>

#include <QProgressDialog>
class QWidget;

namespace toolkit {

class TBackgroundWork final : public QObject {
    Q_OBJECT
public:
    // Told, from the work's thread, how much is done, from 0 to 1.
    using TProgress = std::function<void(double Done)>;
    // Told, from the work's thread, how far it is where no share can be
    // told yet (how much of an input of unknown length has come): the
    // dialog says it under its label, and shows that it is busy until a
    // share is told.
    using TNote = std::function<void(const QString& Note)>;
    // Asks Stop between its steps and ends soon after a stop is requested.
    using TWork = std::function<void(const std::stop_token& Stop, const TProgress& Progress, const TNote& Note)>;

    // Starts Work at once. Done runs on Window's thread when it ends, with
    // what it threw (null when nothing), unless it was cancelled first.
    TBackgroundWork(QWidget* Window, const QString& Label, TWork Work, std::function<void(std::exception_ptr)> Done);
    // Stops the work and waits for its thread.
    ~TBackgroundWork() override;
    TBackgroundWork(const TBackgroundWork&) = delete;
    TBackgroundWork& operator=(const TBackgroundWork&) = delete;

    // Stops it: Done will not run.
    void Cancel();
    bool Running() const { return !Over_; }

    // The dialog that shows its progress, once it shows.
    QProgressDialog* Dialog() const { return Dialog_.data(); }

signals:
    // Done, failed or cancelled: the work is over.
    void Ended();
    // From the work's thread: how far it is, and that it has ended.
    void Progressed(int Permille);
    void Noted(const QString& Note);
    void WorkEnded();

private:
    void Finish(const std::exception_ptr& Failure);
    void Show(int Permille);
    void ShowNote(const QString& Note);

    // The window's child, for its modality: gone if the window goes first.
    QPointer<QProgressDialog> Dialog_;
    std::function<void(std::exception_ptr)> Done_;
    QString Label_;
    bool Over_ = false;
    std::atomic<int> Shown_{-1};
    std::exception_ptr Failure_;  // the work's, written before WorkEnded
    std::jthread Thread_;
};

}  // namespace toolkit
