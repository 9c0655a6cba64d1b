// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmRenommer.h"

#include "Dialogue.h"
#include "FichiersDonnees.h"
#include "Homonymes.h"
#include "Renommage.h"
#include "Style.h"
#include "AccesEnseignant.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tabulo {

namespace {

// The background of both the dialog and its prompt label, so the label blends into the window.
const QColor fond(0xC0, 0xC0, 0xFF);

// Positions are in twips. construire takes entry 0 as OK and entry 1 as Annuler, so reordering
// these entries swaps the buttons' roles.
constexpr LigneBouton boutonsRenommer[] = {
    {"cmdOK", "&OK", QRect(2280, 1800, 1215, 495), "Cliquez ici pour renommer."},
    {"cmdAnnuler", "&Annuler", QRect(3720, 1800, 1215, 495), "Cliquez ici pour garder le nom."},
};

// Puts a name between French guillemets with spaces, so "CM1" reads as « CM1 » in every prompt and
// notice.
QString cite(const QString &texte)
{
    return QStringLiteral("« ") + texte + QStringLiteral(" »");
}

} // namespace

frmRenommer::frmRenommer(FenetreEnseignant &principale, BoitesMessage &boites)
    : Fenetre(principale, Principale::Desactivee)
    , m_principale(principale)
    , m_boites(boites)
{
}

// The teacher entries are locked before any check. On no chosen name or a running game, the error
// box is shown and false is returned without opening the dialog.
bool frmRenommer::commencer(bool classe)
{
    acces::desactiver(m_principale, acces::tous);
    m_classe = classe;
    // The class is taken now for both kinds, because a student's rename must go to the register of
    // the class chosen when the dialog opened.
    m_classeDeLEleve = m_principale.classe();
    m_ancien = classe ? m_principale.classe() : m_principale.eleveAffiche();
    if (m_ancien.isEmpty()) {
        afficherErreur(m_boites, m_principale.widget(),
                       classe ? QStringLiteral("Vous n'avez pas choisi la classe !")
                              : QStringLiteral("Vous n'avez pas choisi l'élève !"));
        return false;
    }
    // With no callback set, no game is treated as running.
    if (m_partieEnCours && m_partieEnCours()) {
        afficherErreur(m_boites, m_principale.widget(),
                       QStringLiteral("Une partie est en cours : la fin de la partie enregistre ses résultats sous "
                                      "le nom de l'élève. Renommez une fois la partie finie."));
        return false;
    }
    // Closing first makes each opening start afresh with the kind and the name just recorded.
    fermer();
    afficher();
    return true;
}

void frmRenommer::mnuRenommerEleve()
{
    commencer(false);
}

void frmRenommer::mnuRenommerClasse()
{
    commencer(true);
}

QWidget *frmRenommer::construire()
{
    auto *fenetre = new Dialogue(drapeauxFenetreFixe(false));
    fenetre->setObjectName(QStringLiteral("frmRenommer"));
    fenetre->setFont(police(QStringLiteral("Times New Roman"), 12));
    colorer(fenetre, fond);
    fixerTaille(fenetre, 5295, 2640);
    // The prompt is left empty here. chargement writes it on each opening, since it depends on the
    // kind and the old name.
    QLabel *invite = creerEtiquette(fenetre, QString(), rectTwips(360, 240, 4575, 735), fenetre->font(), fond,
                                    QColor(), false, false);
    invite->setObjectName(QStringLiteral("lblInvite"));
    invite->setWordWrap(true);
    m_txtNom = new QLineEdit(fenetre);
    m_txtNom->setObjectName(QStringLiteral("txtNom"));
    m_txtNom->setGeometry(rectTwips(360, 1080, 4575, 405));
    invite->setBuddy(m_txtNom);
    QPushButton *cmdOK = creerBouton(fenetre, boutonsRenommer[0], fenetre->font());
    QPushButton *cmdAnnuler = creerBouton(fenetre, boutonsRenommer[1], fenetre->font());
    // Enter in the name field presses OK. Annuler is handed to the Dialogue as its cancel button.
    cmdOK->setDefault(true);
    fenetre->setBoutonAnnulation(cmdAnnuler);
    QWidget::setTabOrder(m_txtNom, cmdOK);
    QWidget::setTabOrder(cmdOK, cmdAnnuler);
    // The dialog widget is the connections' context, so they go away with it.
    QObject::connect(cmdOK, &QPushButton::clicked, fenetre, [this] { cmdOK_Click(); });
    QObject::connect(cmdAnnuler, &QPushButton::clicked, fenetre, [this] { cmdAnnuler_Click(); });
    return fenetre;
}

void frmRenommer::chargement()
{
    // Title, prompt and length limit are set on every opening, because one dialog serves both
    // kinds and any name.
    widget()->setWindowTitle(m_classe ? QStringLiteral("Renommer la classe") : QStringLiteral("Renommer l'élève"));
    widget()->findChild<QLabel *>(QStringLiteral("lblInvite"))
        ->setText(m_classe ? QStringLiteral("Nouveau nom de la classe %1 :").arg(cite(m_ancien))
                           : QStringLiteral("Nouveau nom de %1 (ses résultats le suivent) :").arg(cite(m_ancien)));
    // Typing is capped at the longest name the data files accept for this kind of name.
    m_txtNom->setMaxLength(int(fichiers::longueurMaximaleNom(m_classe ? fichiers::SorteNom::Classe
                                                                     : fichiers::SorteNom::Eleve)));
    // The old name is put in the field fully selected: typing replaces it, and the arrow keys let
    // the teacher correct it instead.
    m_txtNom->setText(m_ancien);
    m_txtNom->selectAll();
    m_txtNom->setFocus();
}

void frmRenommer::cmdOK_Click()
{
    // A click that arrives once the dialog is closed does nothing, since m_txtNom is then null.
    if (!estOuverte())
        return;
    const QString nouveau = m_txtNom->text();
    const renommage::Issue issue = m_classe ? renommage::renommerClasse(m_ancien, nouveau)
                                            : renommage::renommerEleve(m_classeDeLEleve, m_ancien, nouveau);
    // On refusal the dialog stays open with renommage's reason shown and the focus back in the
    // field, so the teacher can try another name.
    if (!issue.fait) {
        afficherErreur(m_boites, widget(), issue.raison);
        m_txtNom->setFocus();
        return;
    }
    // The dialog is closed before the main window is updated, and the notice then goes to the main
    // window.
    fermer();
    QString avis;
    if (m_classe) {
        m_principale.setClasse(nouveau);
        avis = QStringLiteral("La classe %1 s'appelle maintenant %2.").arg(cite(m_ancien), cite(nouveau));
    } else {
        m_principale.setEleveAffiche(nouveau);
        // The callback gets the old name, then the new one.
        if (m_apresRenommage)
            m_apresRenommage(m_ancien, nouveau);
        avis = QStringLiteral("%1 s'appelle maintenant %2 ; ses résultats l'ont suivi.").arg(cite(m_ancien), cite(nouveau));
        // copiesPour lists other classes that also have the old name. Those classes keep their
        // results, and the notice names them.
        if (!issue.copiesPour.isEmpty())
            avis += QStringLiteral("\nLe nom %1 est aussi dans %2 : ses résultats y sont restés, et une copie a "
                                   "suivi le nouveau nom.")
                        .arg(cite(m_ancien), fichiers::enumererClasses(issue.copiesPour));
    }
    // This applies to both kinds of rename.
    if (issue.defautNonSuivi)
        avis += QStringLiteral("\nL'élève par défaut n'a pas pu être mis à jour : choisissez-le de nouveau.");
    m_boites.afficher(m_principale.widget(), StyleMessage::Avis, avis, QStringLiteral("Tabulo Tables de multiplication"));
}

} // namespace tabulo
