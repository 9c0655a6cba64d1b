// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A window's first frame: the work it need not wait for, run once it is
// drawn, and the memory it is drawn into, made ready ahead.

#include <QWidget>

#include <atomic>
#include <functional>
#include <thread>

namespace tabulo {

// Runs `action` once, after the first frame `fenetre` draws: posted from the
// window's first paint, it comes after the whole frame is handed to the
// window system. A window that draws nothing (started minimised) gets it
// after `delaiMaximum` ms all the same. Never run if the window goes first.
void apresPremiereImage(QWidget &fenetre, std::function<void()> action, int delaiMaximum = 1000);

// Made once `fenetre` has its final size, before it is first shown: makes
// its native window and the image it is drawn into now, and brings that
// image's pages into memory on a second thread while the main thread goes on
// making and showing the window (a few hundred pages, some 15 µs each at
// their first touch on a virtual machine). The thread stops at the window's
// first exposure, before anything draws into the image, or when this goes,
// which must be before the window does.
class PreparationPremiereImage : public QObject
{
public:
    explicit PreparationPremiereImage(QWidget &fenetre);
    ~PreparationPremiereImage() override;

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    void arreter();

    std::atomic<bool> m_arret = false;
    std::thread m_fil;
};

} // namespace tabulo
