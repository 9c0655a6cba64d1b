#pragma once

// The teacher's menu entries of the main window: each handler is the action
// of one entry. Every teacher operation locks the teacher entries again before
// it does anything else, so one unlock serves one operation.

#include "FenetresMotDePasse.h"
#include "FenetresResultats.h"

namespace tabulo {

namespace suppression {
enum class Issue;
}

class Enseignant
{
public:
    Enseignant(FenêtrePrincipale &principale, BoîtesMessage &boîtes);

    // "&MDP" menu
    void mnuMotDePasse();
    void mnuChangerMotDePasse();

    // "&Elèves" menu
    void mnuLectRésultElèvChoisi();
    void mnuRésTable(int table); // 2 to 9
    void mnuSupRésultElevChoisi();
    void mnuSuppRésultatsElèves();

    // "&Options" menu
    void mnuEleveDefaut();
    void mnuEnleverEleveDefaut();

    frmMotDePasse &fenêtreMotDePasse() { return m_frmMotDePasse; }
    frmChangerMotDePasse &fenêtreChangerMotDePasse() { return m_frmChangerMotDePasse; }
    frmLecRésElCh &fenêtreRésultatsÉlève() { return m_frmLecRésElCh; }
    frmLectRésultElèves &fenêtreRésultatsTable() { return m_frmLectRésultElèves; }

private:
    void erreur(const QString &invite);
    bool confirmer(const QString &invite);
    // No student chosen any more: the table list waits for the next choice.
    void oublierÉlève();
    // Tells the teacher which step of a deletion failed; true when the main
    // window is to show the deletion (done, or done but for the class list).
    bool suivreSuppression(suppression::Issue issue, const QString &échecRésultats, const QString &échecRegistre,
                           const QString &échecClasses);

    FenêtrePrincipale &m_principale;
    BoîtesMessage &m_boîtes;
    frmMotDePasse m_frmMotDePasse;
    frmChangerMotDePasse m_frmChangerMotDePasse;
    frmLecRésElCh m_frmLecRésElCh;
    frmLectRésultElèves m_frmLectRésultElèves;
};

} // namespace tabulo
