// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the screen can hold: the main window has a fixed size, which a high
// scale (QT_SCALE_FACTOR, or the screen's own) can make larger than the
// screen, its title bar and menus then out of reach.

#include <QMargins>
#include <QRect>
#include <QSize>

#include <optional>

class QScreen;
class QWidget;

namespace tabulo {

// What the window manager adds around a window, title bar and borders, in
// the screen's own pixels, as most draw it; the real one is known only once
// the window is shown.
inline constexpr QSize cadreEstime{10, 40};

// The device pixel ratio at which a window of `logique` (logical pixels,
// menus included) and its frame `cadre` (device pixels) fit `disponible`
// (device pixels): `rapport` when it fits, else the largest that does, in
// steps of 0.05, and never below 1.
double rapportQuiTient(QSize logique, QSize cadre, QSize disponible, double rapport);

// At the start, with the application just made: the QT_SCALE_FACTOR to
// start again with for a window of `logique` to fit the primary screen, or
// nothing when it fits as it is. With `grandEcran` (a classroom's whiteboard
// or projector), the window is rather made as large as the screen holds.
// QT_SCALE_FACTOR is read only
// when the application starts, and scales every window, its fonts and lines
// together: the same layout, the text drawn at the screen's resolution.
std::optional<double> facteurEchellePour(QSize logique, bool grandEcran = false);

// Where a window of `taille` goes on the free area `libre`, `bords` being
// what the window manager adds around it: centred, then moved wholly onto
// the area, title bar first. A window that may be resized is first made no
// larger than the area holds; a fixed one larger than the area keeps its
// title bar and left edge on it.
QRect placeSurEcran(QSize taille, QSize bords, QRect libre, bool redimensionnable);

// What the window manager draws around a window, in logical pixels: as it
// drew it around `modele` once that one is on the screen with a frame, else
// the estimate, the title bar above and borders on the other three sides.
QMargins cadreAutour(const QWidget *modele, const QScreen &ecran);

// Moves the window so that its frame, `bords` around it, has its top left
// corner at `coin`.
void deplacerCadre(QWidget *fenetre, QPoint coin, QMargins bords);

// Centres the window on the screen's free area as it would open, then moves
// it, estimated frame included, wholly onto that area, title bar first.
void placerAuCentre(QWidget *fenetre);

} // namespace tabulo
