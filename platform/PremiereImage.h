#pragma once

// Work a window's first frame need not wait for, run once that frame is drawn.

#include <QWidget>

#include <functional>

namespace tabulo {

// Runs `action` once, after the first frame `fenetre` draws: posted from the
// window's first paint, it comes after the whole frame is handed to the
// window system. A window that draws nothing (started minimised) gets it
// after `delaiMaximum` ms all the same. Never run if the window goes first.
void apresPremiereImage(QWidget &fenetre, std::function<void()> action, int delaiMaximum = 1000);

} // namespace tabulo
