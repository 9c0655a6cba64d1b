// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The windows as the window system shows them, and what a window's layout
// must never do.

#include <QString>
#include <QStringList>

class QColor;
class QWidget;

namespace tabulo::essais {

// The open, visible top-level window of that name, as the window system
// shows it; null when there is none.
QWidget *fenetreVisible(const QString &nom);
// A mouse click on the window's button of that name.
void cliquer(QWidget *fenetre, const char *bouton);

// Faults of a window's layout that its user would see, one line each: a
// control outside the window, two controls drawn over each other (a label
// without frame or colour of its own shows only its text), a caption that
// does not fit its control. Only visible controls count; chevauchementsPermis
// names pairs "a/b" laid over each other on purpose.
QStringList defautsDeDisposition(const QWidget *fenetre, const QStringList &chevauchementsPermis = {});

// The contrast ratio of two colours, 1 to 21, as accessibility guidelines
// measure it from their relative luminance.
double contraste(const QColor &a, const QColor &b);

} // namespace tabulo::essais
