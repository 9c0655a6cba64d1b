// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmFin.h"

#include "FenetresRecompense.h"
#include "Peripheriques.h"
#include "Style.h"

#include <QLabel>

namespace tabulo {

frmFin::frmFin(Sons &sons, QWidget *proprietaire, QObject *parent)
    : Fenetre(proprietaire, parent)
    , m_sons(sons)
{
}

QWidget *frmFin::construire()
{
    // Window of 1830 by 1215 twips with a green background, made by the shared reward-window
    // builder.
    QWidget *fenetre =
        creerFenetreRecompense(QStringLiteral("frmFin"), QStringLiteral("Fin"), 1830, 1215, QColor::fromRgb(0x00C000));
    // The white label starts 68 twips from the left and 60 from the top and ends 67 and 60 twips
    // short of the right and bottom edges (1830 − 1763, 1215 − 1155), so a thin green strip frames
    // it.
    QLabel *lblFin = creerEtiquette(fenetre, QStringLiteral("Fin"), rectTwips(68, 60, 1695, 1095),
                                    police(QStringLiteral("Times New Roman"), 48), QColor::fromRgb(0xFFFFFF),
                                    QColor::fromRgb(0xFF0000), false, true);
    lblFin->setObjectName(QStringLiteral("lblFin"));
    return fenetre;
}

void frmFin::chargement()
{
    // Plays the end clip each time the window loads; the label never changes, so nothing else is
    // reset here.
    m_sons.jouer(Clip::Fin);
}

} // namespace tabulo
