#pragma once

// The two windows that show results on screen: the chosen student's whole
// results file, and every student of the class for one table.

#include "Fenetre.h"
#include "FenetrePrincipale.h"

#include <QPointer>

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace tabulo {

class frmLecRésElCh : public Fenetre
{
public:
    explicit frmLecRésElCh(FenêtrePrincipale &principale);

protected:
    QWidget *construire() override;
    void chargement() override;
    void fermetureSystème() override { cmdFermerClic(); }

private:
    void cmdFermerClic();
    void ajouterSuite();

    FenêtrePrincipale &m_principale;
    QPointer<QPlainTextEdit> m_txtRésultats;
    QPointer<QTimer> m_suite;
    // What the box has still to receive, from m_position on.
    QString m_reste;
    qsizetype m_position = 0;
};

class frmLectRésultElèves : public Fenetre
{
public:
    explicit frmLectRésultElèves(FenêtrePrincipale &principale);

    // The menu entry of table N: the title, whose last character is the
    // table's digit, is what the listing reads.
    void afficherTable(int table);

protected:
    QWidget *construire() override;
    void chargement() override;
    void fermetureSystème() override { cmdQuitterClic(); }

private:
    void cmdAfficherClic();
    void cmdQuitterClic();

    FenêtrePrincipale &m_principale;
    QPointer<QListWidget> m_lstRésultElèves;
    QPointer<QPushButton> m_cmdAfficher;
};

} // namespace tabulo
