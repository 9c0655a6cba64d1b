// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// frmLecResElCh: the chosen student's whole results file on screen. The main
// window is disabled while it is open; "&Fermer" and the close box give it
// back. A file that cannot be read is told in the "Erreur" box, and the
// window does not open.

#include "Fenetre.h"
#include "FenetreEnseignant.h"
#include "Peripheriques.h"

#include <QPointer>

class QPlainTextEdit;
class QTimer;

namespace tabulo {

class frmLecResElCh : public Fenetre
{
public:
    frmLecResElCh(FenetreEnseignant &principale, BoitesMessage &boites);

protected:
    QWidget *construire() override;
    void chargement() override;

private:
    void ajouterSuite();

    FenetreEnseignant &m_principale;
    BoitesMessage &m_boites;
    QPointer<QPlainTextEdit> m_txtResultats;
    QPointer<QTimer> m_suite;
    // What the box has still to receive, from m_position on.
    QString m_reste;
    qsizetype m_position = 0;
};

} // namespace tabulo
