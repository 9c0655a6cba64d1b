// SPDX-License-Identifier: GPL-3.0-or-later
#include "FenetreMotDePasse.h"

#include "Dialogue.h"
#include "MotDePasse.h"
#include "Style.h"
#include "AccesEnseignant.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tabulo {

namespace {

// The lavender shared by the dialog background and by each label's own background.
const QColor fond(0xC0, 0xC0, 0xFF);

} // namespace

QLabel *FenetreMotDePasse::etiquette(QWidget *parent, const char *nom, const char *texte, const QRect &place)
{
    QLabel *l = creerEtiquette(parent, QString::fromUtf8(texte),
                               rectTwips(place.x(), place.y(), place.width(), place.height()), parent->font(), fond,
                               QColor(), false, false);
    l->setObjectName(QString::fromUtf8(nom));
    return l;
}

FenetreMotDePasse::FenetreMotDePasse(FenetreEnseignant &principale, BoitesMessage &boites)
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
    // Escape and the close box then reach the same Annuler button.
    fenetre->setBoutonAnnulation(cmdAnnuler);
    // Tab order runs through the boxes in the order given, then OK, then Annuler. The first item
    // gets the focus, so the caller picks the focused box by listing it first; with no boxes, the
    // focus goes to OK.
    QList<QWidget *> ordre(boites.begin(), boites.end());
    ordre << cmdOK << cmdAnnuler;
    for (qsizetype i = 0; i + 1 < ordre.size(); ++i)
        QWidget::setTabOrder(ordre[i], ordre[i + 1]);
    ordre.first()->setFocus();
    // The dialog is the context object, so both connections end when it is destroyed, and the
    // lambdas never call back through a dialog that is gone.
    QObject::connect(cmdOK, &QPushButton::clicked, fenetre, [this] { cmdOKClic(); });
    QObject::connect(cmdAnnuler, &QPushButton::clicked, fenetre, [this] { cmdAnnulerClic(); });
}

} // namespace tabulo
