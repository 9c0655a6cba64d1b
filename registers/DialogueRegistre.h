// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the class dialog and the student dialog share: a register read when
// the dialog opens into a sorted list under an edit box (Combo1), the
// Nouvelle/Nouveau, Ajouter and OK buttons, and the register rewritten only
// at a successful OK. The two dialogs differ in their texts, their layout
// numbers, their file and what a chosen name does to the main window.
// Several PCs may share the register: OK merges, it never writes over.

#include "FichiersDonnees.h"
#include "Fenetre.h"
#include "OrdreNoms.h"

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <optional>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace tabulo {

class BoitesMessage;
class FenetrePrincipale;

struct EtiquetteDialogue
{
    const char *nom;
    QString texte;
    QRect placeTwips;
    bool centree;
    QColor couleurTexte;
};

struct BoutonDialogue
{
    const char *nom;
    QString texte;
    QRect placeTwips;
    QString bulle;
};

// One dialog's texts, colours and places in twips.
struct ModeleDialogueRegistre
{
    QString nomFenetre;
    QString titre;
    QColor fond;
    int largeurTwips;
    int hauteurTwips;
    bool dansBarreDesTaches;
    std::vector<EtiquetteDialogue> etiquettes;
    QRect placeCombo;
    BoutonDialogue nouveau;
    BoutonDialogue ajouter;
    BoutonDialogue ok;
    // Tab order: Combo1 first, then cmdNouvelle at once (class dialog) or last
    // (student dialog).
    bool nouveauApresCombo;

    QString dejaDansLaListe;
    QString rienTape;
    QString rienClique;
    QString pasAjoute;
    fichiers::SorteNom sorte;
    // An empty list may be left with nothing chosen: OK with an empty box, or
    // Esc, closes the dialog and writes nothing. The student dialog of a class
    // that lists no one would otherwise hold the main window until a child
    // invented a pupil.
    bool sortieSiVide = false;
};

class DialogueRegistre : public Fenetre
{
public:
    // The main window is disabled while the dialog is open.
    DialogueRegistre(ModeleDialogueRegistre modele, FenetrePrincipale &principale, BoitesMessage &boites);

    // The three buttons, as a click on them.
    void cmdNouveau_Click();
    void cmdAjouter_Click();
    void cmdOK_Click();

protected:
    QWidget *construire() override;
    // No close box; the system's close key is the cancel button, OK, which
    // keeps what a successful OK writes and never strands the main window.
    // Once a save has failed, Esc and the close key close the dialog without
    // saving instead, as the error box says: a folder that cannot be written
    // would otherwise keep the dialog, and the main window behind it, for ever.
    void fermetureSysteme() override;

    // Fills the list from a register; the register OK will rewrite. A
    // register that is there but cannot be read is no empty one: the Erreur
    // box names it and the dialog closes at once, before anything is written
    // over it. False then.
    bool lireRegistre(const QString &nomFichier);
    // After the register has been rewritten: the dialog's own effects, then
    // closing, which gives the main window back.
    virtual void nomChoisi(const QString &nom) = 0;
    // A reason of the dialog's own to refuse a name, at Ajouter (a name being
    // added) and at OK (a name already listed), after the checks the two
    // dialogs share; nothing when it may be chosen.
    enum class Moment { Ajout, Choix };
    virtual std::optional<QString> refusPropre(const QString &, Moment) const { return std::nullopt; }

    FenetrePrincipale &m_principale;
    BoitesMessage &m_boites;

private:
    void inserer(const QString &nom);
    void echecEnregistrement(const QString &raison);
    void fermerSansEnregistrer();

    ModeleDialogueRegistre m_modele;
    OrdreNoms m_ordre;
    QString m_fichier;
    QStringList m_noms;
    // The names Ajouter put in the list: what OK adds to the register as it
    // is on disk then, another PC's additions meanwhile included.
    QStringList m_ajoutes;
    bool m_sortieSansEnregistrer = false;
    QPointer<QLineEdit> m_saisie;
    QPointer<QListWidget> m_liste;
    QPointer<QPushButton> m_ok;
};

} // namespace tabulo
