#pragma once

// What the class dialog and the student dialog share: a register read when
// the dialog opens into a sorted list under an edit box (Combo1), the
// Nouvelle/Nouveau, Ajouter and OK buttons, and the register rewritten only
// at a successful OK. The two dialogs differ in their texts, their layout
// numbers, their file and what a chosen name does to the main window.

#include "FichiersDonnees.h"
#include "Fenetre.h"
#include "OrdreNoms.h"

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace tabulo {

class BoîtesMessage;
class FenêtrePrincipale;

struct ÉtiquetteDialogue
{
    const char *nom;
    QString texte;
    QRect placeTwips;
    bool centrée;
    QColor couleurTexte;
};

struct BoutonDialogue
{
    const char *nom;
    QString texte;
    QRect placeTwips;
    QString bulle;
};

// One dialog's texts and numbers, transcribed from its layout table.
struct ModèleDialogueRegistre
{
    QString nomFenêtre;
    QString titre;
    QColor fond;
    int largeurTwips;
    int hauteurTwips;
    bool dansBarreDesTâches;
    std::vector<ÉtiquetteDialogue> étiquettes;
    QRect placeCombo;
    BoutonDialogue nouveau;
    BoutonDialogue ajouter;
    BoutonDialogue ok;
    // Tab order: Combo1 first, then cmdNouvelle at once (class dialog) or last
    // (student dialog).
    bool nouveauAprèsCombo;

    QString déjàDansLaListe;
    QString rienTapé;
    QString rienCliqué;
    QString pasAjouté;
    QString échecEnregistrement;
    fichiers::SorteNom sorte;
};

class DialogueRegistre : public Fenetre
{
public:
    DialogueRegistre(ModèleDialogueRegistre modèle, FenêtrePrincipale &principale, BoîtesMessage &boîtes,
                     QWidget *propriétaire);

    // The three buttons, as a click on them.
    void cmdNouveau_Click();
    void cmdAjouter_Click();
    void cmdOK_Click();

protected:
    QWidget *construire() override;
    // No close box; the system's close key is the cancel button, OK, which
    // keeps what a successful OK writes and never strands the main window.
    void fermetureSystème() override;

    // Fills the list from a register; the register OK will rewrite.
    void lireRegistre(const QString &nomFichier);
    // After the register has been rewritten: the dialog's own effects, then
    // closing.
    virtual void nomChoisi(const QString &nom) = 0;

    void erreur(const QString &message);

    FenêtrePrincipale &m_principale;
    BoîtesMessage &m_boîtes;

private:
    void insérer(const QString &nom);

    ModèleDialogueRegistre m_modèle;
    OrdreNoms m_ordre;
    QString m_fichier;
    QStringList m_noms;
    QPointer<QLineEdit> m_saisie;
    QPointer<QListWidget> m_liste;
    QPointer<QPushButton> m_ok;
};

} // namespace tabulo
