#pragma once

// The two windows that show results on screen: the chosen student's whole
// results file, and every student of the class for one table. The main
// window is disabled while either is open; its closing button and the close
// box close it and give the main window back. A file that cannot be read is
// told in the "Erreur" box: the student's window then does not open, the
// table's listing stays as it was.

#include "Fenetre.h"
#include "FenetrePrincipale.h"
#include "Peripheriques.h"

#include <QPointer>

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace tabulo {

class frmLecResElCh : public Fenetre
{
public:
    frmLecResElCh(FenetrePrincipale &principale, BoitesMessage &boites);

protected:
    QWidget *construire() override;
    void chargement() override;

private:
    void ajouterSuite();

    FenetrePrincipale &m_principale;
    BoitesMessage &m_boites;
    QPointer<QPlainTextEdit> m_txtResultats;
    QPointer<QTimer> m_suite;
    // What the box has still to receive, from m_position on.
    QString m_reste;
    qsizetype m_position = 0;
};

class frmLectResultEleves : public Fenetre
{
public:
    frmLectResultEleves(FenetrePrincipale &principale, BoitesMessage &boites);

    // The menu entry of table N, 2 to 9: the title names the table, which
    // the listing then shows.
    void afficherTable(int table);

protected:
    QWidget *construire() override;
    void chargement() override;

private:
    void cmdAfficherClic();

    FenetrePrincipale &m_principale;
    BoitesMessage &m_boites;
    int m_table = 0;
    QPointer<QListWidget> m_lstResultEleves;
    QPointer<QPushButton> m_cmdAfficher;
};

} // namespace tabulo
