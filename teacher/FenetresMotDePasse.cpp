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

const QColor fond(0xC0, 0xC0, 0xFF);

QLabel *étiquette(QWidget *parent, const char *nom, const char *texte, const QRect &place)
{
    QLabel *l = créerÉtiquette(parent, QString::fromUtf8(texte),
                               rectTwips(place.x(), place.y(), place.width(), place.height()), parent->font(), fond,
                               QColor(), false, false);
    l->setObjectName(QString::fromUtf8(nom));
    return l;
}

const QString titreErreur = QStringLiteral("Erreur");

} // namespace

FenêtreMotDePasse::FenêtreMotDePasse(FenêtrePrincipale &principale, BoîtesMessage &boîtes)
    : Fenetre(principale.widget())
    , m_principale(principale)
    , m_boîtes(boîtes)
{
}

void FenêtreMotDePasse::chargement()
{
    m_principale.setActive(false);
}

Dialogue *FenêtreMotDePasse::créerDialogue(const char *nom, const QString &titre, int largeur, int hauteur)
{
    auto *fenêtre = new Dialogue(drapeauxFenêtreFixe(false));
    fenêtre->setObjectName(QString::fromUtf8(nom));
    fenêtre->setWindowTitle(titre);
    fenêtre->setFont(police(QStringLiteral("Times New Roman"), 12));
    colorer(fenêtre, fond);
    fixerTaille(fenêtre, largeur, hauteur);
    return fenêtre;
}

void FenêtreMotDePasse::ajouterBoutons(Dialogue *fenêtre, const LigneBouton &ok, const LigneBouton &annuler,
                                       std::initializer_list<QLineEdit *> boîtes)
{
    QPushButton *cmdOK = créerBouton(fenêtre, ok, fenêtre->font());
    QPushButton *cmdAnnuler = créerBouton(fenêtre, annuler, fenêtre->font());
    fenêtre->setBoutonAnnulation(cmdAnnuler);
    QList<QWidget *> ordre(boîtes.begin(), boîtes.end());
    ordre << cmdOK << cmdAnnuler;
    for (qsizetype i = 0; i + 1 < ordre.size(); ++i)
        QWidget::setTabOrder(ordre[i], ordre[i + 1]);
    ordre.first()->setFocus();
    QObject::connect(cmdOK, &QPushButton::clicked, fenêtre, [this] { cmdOKClic(); });
    QObject::connect(cmdAnnuler, &QPushButton::clicked, fenêtre, [this] { cmdAnnulerClic(); });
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
    Dialogue *fenêtre = créerDialogue("frmMotDePasse", QStringLiteral("Mot de passe"), 4290, 1770);
    étiquette(fenêtre, "lblMotDePasse", "Tapez le mot de passe :", QRect(360, 360, 2535, 495));
    m_txtMotDePasse = créerBoîteMotDePasse(fenêtre, "txtMotDePasse", QRect(360, 960, 2055, 405),
                                           "Tapez le mot de passe dans cette zone.");
    ajouterBoutons(fenêtre, boutonsMotDePasse[0], boutonsMotDePasse[1], {m_txtMotDePasse});
    return fenêtre;
}

void frmMotDePasse::cmdOKClic()
{
    using enum EntréeEnseignant;
    // The typed text is compared and forgotten: no copy of it outlives the click.
    const QString MDP = m_txtMotDePasse->text();
    if (!motdepasse::vérifier(MDP)) {
        m_boîtes.afficher(widget(), StyleMessage::Erreur, QStringLiteral("Vous n'avez pas tapé le bon mot de passe !"),
                          titreErreur);
        verrous::désactiver(m_principale, verrous::motDePasseRefusé);
    } else {
        const bool S = !m_principale.élèveAffiché().isEmpty();
        for (EntréeEnseignant entrée : {SupRésultElevChoisi, ImpRésultElèvChoisi, EleveDefaut, EnleverEleveDefaut})
            m_principale.setEntréeActive(entrée, S);
        const bool C = !m_principale.classe().isEmpty();
        for (EntréeEnseignant entrée :
             {RésultatsElèves, ImpRésultatsElèves, SuppRésultatsElèves, EleveDefaut, EnleverEleveDefaut})
            m_principale.setEntréeActive(entrée, C);
    }
    m_principale.setActive(true);
    fermer();
}

void frmMotDePasse::cmdAnnulerClic()
{
    m_principale.setActive(true);
    verrous::désactiver(m_principale, verrous::motDePasseRefusé);
    fermer();
}

// ---------------------------------------------------------------------------

namespace {

struct LigneSaisie
{
    const char *nomÉtiquette;
    const char *texte;
    const char *nomBoîte;
    const char *bulle;
    int haut;
};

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

} // namespace

QWidget *frmChangerMotDePasse::construire()
{
    Dialogue *fenêtre = créerDialogue("frmChangerMotDePasse", QStringLiteral("Changer le mot de passe"), 5295, 3135);
    QLineEdit *boîtes[3];
    for (int i = 0; i < 3; ++i) {
        const LigneSaisie &ligne = saisiesChangement[i];
        QLabel *l = étiquette(fenêtre, ligne.nomÉtiquette, ligne.texte, QRect(360, ligne.haut, 2400, 405));
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        boîtes[i] = créerBoîteMotDePasse(fenêtre, ligne.nomBoîte, QRect(2880, ligne.haut, 2055, 405), ligne.bulle);
    }
    m_txtActuel = boîtes[0];
    m_txtNouveau = boîtes[1];
    m_txtConfirmation = boîtes[2];
    ajouterBoutons(fenêtre, boutonsChangement[0], boutonsChangement[1], {boîtes[0], boîtes[1], boîtes[2]});
    return fenêtre;
}

void frmChangerMotDePasse::erreur(const QString &invite, QLineEdit *àCorriger)
{
    m_boîtes.afficher(widget(), StyleMessage::Erreur, invite, titreErreur);
    if (àCorriger)
        àCorriger->setFocus();
}

// A refused change leaves the dialog open as it was, so the teacher corrects
// the one box at fault; the password stays what it was.
void frmChangerMotDePasse::cmdOKClic()
{
    using motdepasse::Changement;
    switch (motdepasse::changer(m_txtActuel->text(), m_txtNouveau->text(), m_txtConfirmation->text())) {
    case Changement::MauvaisActuel:
        erreur(QStringLiteral("Vous n'avez pas tapé le bon mot de passe !"), m_txtActuel);
        return;
    case Changement::NouveauVide:
        erreur(QStringLiteral("Le nouveau mot de passe ne peut pas être vide !"), m_txtNouveau);
        return;
    case Changement::NouveauxDifférents:
        erreur(QStringLiteral("Les deux nouveaux mots de passe ne sont pas identiques !"), m_txtConfirmation);
        return;
    case Changement::ÉchecEnregistrement:
        erreur(QStringLiteral("Le nouveau mot de passe n'a pas pu être enregistré."), nullptr);
        return;
    case Changement::Fait:
        break;
    }
    m_boîtes.afficher(widget(), StyleMessage::Avis, QStringLiteral("Le mot de passe a été changé."),
                      QStringLiteral("Mot de passe"));
    m_principale.setActive(true);
    fermer();
}

void frmChangerMotDePasse::cmdAnnulerClic()
{
    m_principale.setActive(true);
    fermer();
}

} // namespace tabulo
