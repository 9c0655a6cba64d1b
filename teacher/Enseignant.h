// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The teacher's menu entries of the main window: each handler is the action
// of one entry. Every teacher operation locks the teacher entries again before
// it does anything else, so one unlock serves one operation.

#include "frmChangerMotDePasse.h"
#include "frmMotDePasse.h"
#include "frmLecResElCh.h"
#include "frmLectResultEleves.h"

#include <functional>
#include <optional>

namespace tabulo {

namespace suppression {
struct IssueSuppression;
struct ResultatsGardes;
}

class Enseignant
{
public:
    Enseignant(FenetreEnseignant &principale, BoitesMessage &boites);

    // "&MDP" menu
    void mnuMotDePasse();
    void mnuChangerMotDePasse();

    // "&Elèves" menu
    void mnuLectResultElevChoisi();
    void mnuResTable(int table); // 2 to 9
    void mnuSupResultElevChoisi();
    void mnuSuppResultatsEleves();

    // "&Options" menu
    void mnuEleveDefaut();
    void mnuEnleverEleveDefaut();

    // The player of the game being played, nothing between games: their
    // deletion, or their class's, waits for the game's end, which would
    // otherwise write their results file again for a name no register lists.
    void setJoueurEnPartie(std::function<std::optional<QString>()> joueur) { m_joueurEnPartie = std::move(joueur); }

    frmLecResElCh &fenetreResultatsEleve() { return m_frmLecResElCh; }
    frmLectResultEleves &fenetreResultatsTable() { return m_frmLectResultEleves; }

private:
    bool confirmer(const QString &invite);
    // True, after a box that says why, when a game is being played by that
    // student, or by a student of that class when eleve is empty.
    bool refuseEnPartie(const QString &classe, const QString &eleve);
    // No student chosen any more: the table list waits for the next choice.
    void oublierEleve();
    // Tells the teacher which step of a deletion failed; true when the main
    // window is to show the deletion (done, or done but for the class list).
    bool suivreSuppression(const suppression::IssueSuppression &issue, const QString &echecResultats,
                           const QString &echecRegistre, const QString &echecClasses);

    // What follows every deletion that removed students: the window forgets
    // a deleted chosen student, "DEFAUT.txt" goes when it names them or
    // their class when it went too, and the teacher is told whose results
    // stayed.
    void apresSuppression(const QString &classe, bool classeEntiere, const QStringList &eleves,
                          const QList<suppression::ResultatsGardes> &gardes);

    FenetreEnseignant &m_principale;
    BoitesMessage &m_boites;
    frmMotDePasse m_frmMotDePasse;
    frmChangerMotDePasse m_frmChangerMotDePasse;
    frmLecResElCh m_frmLecResElCh;
    frmLectResultEleves m_frmLectResultEleves;
    bool m_remplacementPropose = false;
    std::function<std::optional<QString>()> m_joueurEnPartie;
};

} // namespace tabulo
