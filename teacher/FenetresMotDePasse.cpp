/*
 * Two password dialogs, built on one shared base. frmMotDePasse holds one box; its OK checks the
 * text with motdepasse::verifier. On success it enables teacher entries according to whether a
 * student is shown and a class is chosen, closes, and then passes the typed password to the
 * callback set with setApresAcceptation. A wrong password or Annuler locks again through
 * verrous::desactiver. frmChangerMotDePasse opens blank from the menu or, through
 * proposerRemplacement, with the current password filled in; its OK hands the three boxes to
 * motdepasse::changer and turns each outcome into a message and a box to correct.
 */
#include "FenetresMotDePasse.h"

#include "Dialogue.h"
#include "MotDePasse.h"
#include "Style.h"
#include "Verrous.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tabulo {

namespace {

// The same lavender for the dialog and for the labels laid on it.
const QColor fond(0xC0, 0xC0, 0xFF);

QLabel *etiquette(QWidget *parent, const char *nom, const char *texte, const QRect &place)
{
    QLabel *l = creerEtiquette(parent, QString::fromUtf8(texte),
                               rectTwips(place.x(), place.y(), place.width(), place.height()), parent->font(), fond,
                               QColor(), false, false);
    l->setObjectName(QString::fromUtf8(nom));
    return l;
}

// The title of every error box in both dialogs.
const QString titreErreur = QStringLiteral("Erreur");

} // namespace

FenetreMotDePasse::FenetreMotDePasse(FenetrePrincipale &principale, BoitesMessage &boites)
    : Fenetre(principale, Principale::Desactivee)
    , m_principale(principale)
    , m_boites(boites)
{
}

Dialogue *FenetreMotDePasse::creerDialogue(const char *nom, const QString &titre, int largeur, int hauteur)
{
    auto *fenetre = new Dialogue(drapeauxFenetreFixe(false));
    fenetre->setObjectName(QString::fromUtf8(nom));
    fenetre->setWindowTitle(titre);
    fenetre->setFont(police(QStringLiteral("Times New Roman"), 12));
    colorer(fenetre, fond);
    fixerTaille(fenetre, largeur, hauteur);
    return fenetre;
}

void FenetreMotDePasse::ajouterBoutons(Dialogue *fenetre, const LigneBouton &ok, const LigneBouton &annuler,
                                       std::initializer_list<QLineEdit *> boites)
{
    QPushButton *cmdOK = creerBouton(fenetre, ok, fenetre->font());
    QPushButton *cmdAnnuler = creerBouton(fenetre, annuler, fenetre->font());
    fenetre->setBoutonAnnulation(cmdAnnuler);
    QList<QWidget *> ordre(boites.begin(), boites.end());
    ordre << cmdOK << cmdAnnuler;
    for (qsizetype i = 0; i + 1 < ordre.size(); ++i)
        QWidget::setTabOrder(ordre[i], ordre[i + 1]);
    ordre.first()->setFocus();
    QObject::connect(cmdOK, &QPushButton::clicked, fenetre, [this] { cmdOKClic(); });
    QObject::connect(cmdAnnuler, &QPushButton::clicked, fenetre, [this] { cmdAnnulerClic(); });
}

// ---------------------------------------------------------------------------

namespace {

constexpr LigneBouton boutonsMotDePasse[] = {
    {"cmdOK", "&OK", QRect(2760, 240, 1215, 495), "Cliquez ici pour aller à la suite."},
    {"cmdAnnuler", "&Annuler", QRect(2760, 960, 1215, 495), "Cliquez ici pour annuler."},
};

} // namespace

QWidget *frmMotDePasse::construire()
{
    // The size given to creerDialogue goes to fixerTaille, so the dialog cannot be resized.
    Dialogue *fenetre = creerDialogue("frmMotDePasse", QStringLiteral("Mot de passe"), 4290, 1770);
    etiquette(fenetre, "lblMotDePasse", "Tapez le mot de passe :", QRect(360, 360, 2535, 495));
    m_txtMotDePasse = creerBoiteMotDePasse(fenetre, "txtMotDePasse", QRect(360, 960, 2055, 405),
                                           "Tapez le mot de passe dans cette zone.");
    // The single box comes first, so it takes the focus; Tab goes on to OK and then Annuler.
    ajouterBoutons(fenetre, boutonsMotDePasse[0], boutonsMotDePasse[1], {m_txtMotDePasse});
    return fenetre;
}

void frmMotDePasse::cmdOKClic()
{
    using enum EntreeEnseignant;
    // The typed text is compared and forgotten: no copy of it outlives the click.
    const QString MDP = m_txtMotDePasse->text();
    // A wrong password shows the error, locks the entries again, then falls through to the fermer
    // at the end.
    if (!motdepasse::verifier(MDP)) {
        m_boites.afficher(widget(), StyleMessage::Erreur, QStringLiteral("Vous n'avez pas tapé le bon mot de passe !"),
                          titreErreur);
        verrous::desactiver(m_principale, verrous::motDePasseRefuse);
    } else {
        const bool S = !m_principale.eleveAffiche().isEmpty();
        // EleveDefaut and EnleverEleveDefaut are also in the second loop, so their final state
        // follows C, not S. For example, with a student shown and no class chosen, they are first
        // set on and then set off.
        for (EntreeEnseignant entree : {SupResultElevChoisi, ImpResultElevChoisi, EleveDefaut, EnleverEleveDefaut})
            m_principale.setEntreeActive(entree, S);
        const bool C = !m_principale.classe().isEmpty();
        for (EntreeEnseignant entree :
             {ResultatsEleves, ImpResultatsEleves, SuppResultatsEleves, EleveDefaut, EnleverEleveDefaut})
            m_principale.setEntreeActive(entree, C);
        // Closing comes before the callback, so whatever the callback opens appears once this
        // dialog is gone.
        fermer();
        // An unset callback is skipped, and the accepted password then goes nowhere.
        if (m_apresAcceptation)
            m_apresAcceptation(MDP);
        return;
    }
    fermer();
}

void frmMotDePasse::cmdAnnulerClic()
{
    // Cancelling locks again exactly as a wrong password does.
    verrous::desactiver(m_principale, verrous::motDePasseRefuse);
    fermer();
}

// ---------------------------------------------------------------------------

namespace {

// One row of the change dialog: a label and its password box side by side at height haut, with the
// box's tooltip.
struct LigneSaisie
{
    const char *nomEtiquette;
    const char *texte;
    const char *nomBoite;
    const char *bulle;
    int haut;
};

// Rows are 600 apart: 360, 960, 1560.
constexpr LigneSaisie saisiesChangement[] = {
    {"lblActuel", "Mot de passe actuel :", "txtActuel", "Tapez le mot de passe actuel dans cette zone.", 360},
    {"lblNouveau", "Nouveau mot de passe :", "txtNouveau", "Tapez le nouveau mot de passe dans cette zone.", 960},
    {"lblConfirmation", "Retapez le nouveau :", "txtConfirmation",
     "Tapez une seconde fois le nouveau mot de passe dans cette zone.", 1560},
};

constexpr LigneBouton boutonsChangement[] = {
    {"cmdOK", "&OK", QRect(1320, 2280, 1215, 495), "Cliquez ici pour changer le mot de passe."},
    {"cmdAnnuler", "&Annuler", QRect(2760, 2280, 1215, 495), "Cliquez ici pour annuler."},
};

// Used both when the menu's change is refused at once and when changer reports the same case.
const QString messageAdministrateur = QStringLiteral(
    "Le mot de passe est fixé pour tout l'ordinateur par l'administrateur : il ne peut pas être changé ici.");

} // namespace

void frmChangerMotDePasse::ouvrirChangement()
{
    // Checked before any dialog is built, so a fixed password never opens one.
    if (motdepasse::fixeParAdministrateur()) {
        m_boites.afficher(m_principale.widget(), StyleMessage::Avis, messageAdministrateur,
                          QStringLiteral("Mot de passe"));
        return;
    }
    // An empty proposal makes construire build the plain form.
    m_actuelPropose.clear();
    afficher();
}

void frmChangerMotDePasse::proposerRemplacement(const QString &actuel)
{
    // Kept for construire, which fills the box from it and then clears it.
    m_actuelPropose = actuel;
    afficher();
}

QWidget *frmChangerMotDePasse::construire()
{
    // The proposal after the factory password has a line above the boxes.
    const int dessus = m_actuelPropose.isEmpty() ? 0 : 1080;
    Dialogue *fenetre = creerDialogue("frmChangerMotDePasse", QStringLiteral("Changer le mot de passe"), 5295,
                                      3135 + dessus);
    if (dessus) {
        QLabel *l = etiquette(fenetre, "lblOrigine",
                              "Le mot de passe d'origine est encore en vigueur : choisissez-en un nouveau "
                              "(Annuler garde celui d'origine).",
                              QRect(360, 180, 4575, 900));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    QLineEdit *boites[3];
    for (int i = 0; i < 3; ++i) {
        const LigneSaisie &ligne = saisiesChangement[i];
        QLabel *l =
            etiquette(fenetre, ligne.nomEtiquette, ligne.texte, QRect(360, ligne.haut + dessus, 2400, 405));
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        boites[i] = creerBoiteMotDePasse(fenetre, ligne.nomBoite, QRect(2880, ligne.haut + dessus, 2055, 405),
                                         ligne.bulle);
    }
    m_txtActuel = boites[0];
    m_txtNouveau = boites[1];
    m_txtConfirmation = boites[2];
    LigneBouton ok = boutonsChangement[0];
    LigneBouton annuler = boutonsChangement[1];
    // The buttons move down with the rows, so they stay under the last box.
    ok.place.translate(0, dessus);
    annuler.place.translate(0, dessus);
    if (dessus) {
        m_txtActuel->setText(m_actuelPropose);
        // Cleared once it is in the box, so a later opening from the menu starts blank and no copy
        // of the password stays in the window object.
        m_actuelPropose.clear();
        // With the current password already filled in, the new password's box comes first and
        // takes the focus; the filled box comes last.
        ajouterBoutons(fenetre, ok, annuler, {boites[1], boites[2], boites[0]});
    } else
        ajouterBoutons(fenetre, ok, annuler, {boites[0], boites[1], boites[2]});
    return fenetre;
}

void frmChangerMotDePasse::erreur(const QString &invite, QLineEdit *aCorriger)
{
    m_boites.afficher(widget(), StyleMessage::Erreur, invite, titreErreur);
    // A null box is given for failures that no single box can correct.
    if (aCorriger)
        aCorriger->setFocus();
}

// A refused change leaves the dialog open as it was, so the teacher corrects
// the one box at fault; the password stays what it was.
void frmChangerMotDePasse::cmdOKClic()
{
    using motdepasse::Changement;
    // changer does every check and the saving; each outcome other than Fait returns and leaves the
    // dialog open.
    switch (motdepasse::changer(m_txtActuel->text(), m_txtNouveau->text(), m_txtConfirmation->text())) {
    case Changement::MauvaisActuel:
        erreur(QStringLiteral("Vous n'avez pas tapé le bon mot de passe !"), m_txtActuel);
        return;
    case Changement::NouveauVide:
        erreur(QStringLiteral("Le nouveau mot de passe ne peut pas être vide !"), m_txtNouveau);
        return;
    case Changement::NouveauTropCourt:
        erreur(QStringLiteral("Le nouveau mot de passe doit compter au moins %1 caractères !")
                   .arg(motdepasse::longueurMinimale),
               m_txtNouveau);
        return;
    case Changement::NouveauxDifferents:
        erreur(QStringLiteral("Les deux nouveaux mots de passe ne sont pas identiques !"), m_txtConfirmation);
        return;
    case Changement::EchecEnregistrement:
        erreur(QStringLiteral("Le nouveau mot de passe n'a pas pu être enregistré."), nullptr);
        return;
    case Changement::FixeParAdministrateur:
        erreur(messageAdministrateur, nullptr);
        return;
    case Changement::Fait:
        break;
    }
    m_boites.afficher(widget(), StyleMessage::Avis, QStringLiteral("Le mot de passe a été changé."),
                      QStringLiteral("Mot de passe"));
    fermer();
}

void frmChangerMotDePasse::cmdAnnulerClic()
{
    // Unlike frmMotDePasse, cancelling here locks nothing: it only closes, and the password is
    // unchanged.
    fermer();
}

} // namespace tabulo
