// SPDX-License-Identifier: GPL-3.0-or-later
#include "FenetresRecompense.h"

#include "Style.h"

#include <QWidget>

namespace tabulo {

// Builds a parentless tool window with no frame, shown without activation and refusing the focus.
// It is named and titled as given, its twips size passed to fixerTaille and its colour to colorer.
// The caller owns it.
QWidget *creerFenetreRecompense(const QString &nom, const QString &titre, int largeurTwips, int hauteurTwips,
                                const QColor &fond)
{
    auto *fenetre = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    fenetre->setAttribute(Qt::WA_ShowWithoutActivating);
    fenetre->setObjectName(nom);
    fenetre->setWindowTitle(titre);
    fixerTaille(fenetre, largeurTwips, hauteurTwips);
    colorer(fenetre, fond);
    return fenetre;
}

} // namespace tabulo
