// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace tabulo {

// The bare window of "Bravo !" and "Fin": no border or title bar, out of the
// task bar, and never taking the focus from the main window, where the child
// may already be clicking "&Rejouer".
QWidget *creerFenetreRecompense(const QString &nom, const QString &titre, int largeurTwips, int hauteurTwips,
                                const QColor &fond);

} // namespace tabulo
