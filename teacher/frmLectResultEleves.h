// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// frmLectResultEleves: every student of the class for one table. The main
// window is disabled while it is open; "&Quitter" and the close box give it
// back. A file that cannot be read is told in the "Erreur" box, and the
// listing stays as it was.

#include "Fenetre.h"
#include "FenetreEnseignant.h"
#include "Peripheriques.h"

#include <QPointer>

class QListWidget;
class QPushButton;

namespace tabulo {

class frmLectResultEleves : public Fenetre
{
public:
    frmLectResultEleves(FenetreEnseignant &principale, BoitesMessage &boites);

    // The menu entry of table N, 2 to 9: the title names the table, which
    // the listing then shows.
    void afficherTable(int table);

protected:
    QWidget *construire() override;
    void chargement() override;

private:
    void cmdAfficherClic();

    FenetreEnseignant &m_principale;
    BoitesMessage &m_boites;
    int m_table = 0;
    QPointer<QListWidget> m_lstResultEleves;
    QPointer<QPushButton> m_cmdAfficher;
};

} // namespace tabulo
