// SPDX-License-Identifier: MIT
#include "toolkit/forms/BackgroundWork.h"

#include <QProgressDialog>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace toolkit {
namespace {

// Work done sooner than this shows no dialog at all.
constexpr std::chrono::milliseconds ShowAfter{400};
constexpr int Steps = 1000;

}  // namespace

TBackgroundWork::TBackgroundWork(QWidget* Window, const QString& Label, TWork Work,
                                 std::function<void(std::exception_ptr)> Done)
    : QObject(Window), Dialog_(new QProgressDialog(Window)), Done_(std::move(Done)), Label_(Label)
{
    // Its Cancel button in Qt's own words, from Qt's translations.
    Dialog_->setLabelText(Label);
    Dialog_->setRange(0, Steps);
    Dialog_->setWindowTitle(Window->window()->windowTitle());
    Dialog_->setWindowModality(Qt::WindowModal);
    Dialog_->setAutoClose(false);
    Dialog_->setAutoReset(false);
    Dialog_->setMinimumDuration(static_cast<int>(ShowAfter.count()));
    Dialog_->setValue(0);
    connect(Dialog_, &QProgressDialog::canceled, this, [this] { Cancel(); });
    connect(Dialog_, &QDialog::rejected, this, [this] { Cancel(); });
    // The thread reports through queued signals of this object, which waits
    // for the thread before it goes; its failure is read once it has ended.
    connect(this, &TBackgroundWork::Progressed, this, &TBackgroundWork::Show, Qt::QueuedConnection);
    connect(this, &TBackgroundWork::Noted, this, &TBackgroundWork::ShowNote, Qt::QueuedConnection);
    connect(
        this, &TBackgroundWork::WorkEnded, this, [this] { Finish(Failure_); }, Qt::QueuedConnection);
    Thread_ = std::jthread([this, Work = std::move(Work)](const std::stop_token& Stop) {
        try {
            Work(
                Stop,
                [this](double Done) {
                    const int Permille = static_cast<int>(std::lround(std::clamp(Done, 0.0, 1.0) * Steps));
                    if (Shown_.exchange(Permille) != Permille)
                        emit Progressed(Permille);
                },
                [this](const QString& Note) {
                    Shown_ = -1;
                    emit Noted(Note);
                });
        } catch (...) {
            Failure_ = std::current_exception();
        }
        emit WorkEnded();
    });
}

TBackgroundWork::~TBackgroundWork()
{
    Thread_.request_stop();
    if (Thread_.joinable())
        Thread_.join();
    delete Dialog_;
}

void TBackgroundWork::Show(int Permille)
{
    if (Over_)
        return;
    if (Dialog_->maximum() != Steps) {
        Dialog_->setLabelText(Label_);
        Dialog_->setRange(0, Steps);
    }
    Dialog_->setValue(Permille);
}

void TBackgroundWork::ShowNote(const QString& Note)
{
    if (Over_)
        return;
    Dialog_->setLabelText(Label_ + QLatin1Char('\n') + Note);
    // A bar that moves: how much is left cannot be told.
    if (Dialog_->maximum() != 0) {
        Dialog_->setRange(0, 0);
        Dialog_->setValue(0);
    }
}

void TBackgroundWork::Cancel()
{
    if (Over_)
        return;
    Over_ = true;
    Thread_.request_stop();
    Dialog_->hide();
    emit Ended();
}

void TBackgroundWork::Finish(const std::exception_ptr& Failure)
{
    if (Over_)
        return;
    Over_ = true;
    Dialog_->hide();
    Done_(Failure);
    emit Ended();
}

}  // namespace toolkit
