// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmLectResultEleves.h"

#include "AccesEnseignant.h"
#include "Dialogue.h"
#include "LectureResultats.h"
#include "PoliceResultats.h"
#include "Style.h"

#include <QListWidget>
#include <QPushButton>

namespace tabulo {

namespace {

using namespace couleurs;

// Both buttons use the same bold font. Afficher is made the default button, and Quitter is set as
// the window's cancel button.
constexpr LigneBouton boutonsTable[] = {
    {"cmdAfficher", "&Afficher", QRect(360, 3480, 1215, 495), "Cliquez ici pour afficher les résultats des élèves."},
    {"cmdQuitter", "&Quitter", QRect(4680, 3480, 1215, 495),
     "Cliquez ici pour quitter les résultats de tous les élèves."},
};

} // namespace

frmLectResultEleves::frmLectResultEleves(FenetreEnseignant &principale, BoitesMessage &boites)
    : Fenetre(principale, Principale::Desactivee)
    , m_principale(principale)
    , m_boites(boites)
{
}

QWidget *frmLectResultEleves::construire()
{
    auto *fenetre = new Dialogue(drapeauxFenetreFixe(true));
    fenetre->setObjectName(QStringLiteral("frmLectResultEleves"));
    colorer(fenetre, vert);
    fixerTaille(fenetre, 6240, 4260);

    // Uniform item sizes let Qt lay out a long listing without measuring each row. The results
    // font keeps the record columns aligned.
    m_lstResultEleves = new QListWidget(fenetre);
    m_lstResultEleves->setObjectName(QStringLiteral("lstResultEleves"));
    m_lstResultEleves->setGeometry(rectTwips(360, 360, 5535, 2760));
    m_lstResultEleves->setFont(policeResultats());
    m_lstResultEleves->setUniformItemSizes(true);
    colorer(m_lstResultEleves, fondSysteme());

    const QFont gras = police(QStringLiteral("Times New Roman"), 12, true);
    m_cmdAfficher = creerBouton(fenetre, boutonsTable[0], gras);
    m_cmdAfficher->setDefault(true);
    QPushButton *cmdQuitter = creerBouton(fenetre, boutonsTable[1], gras);
    fenetre->setBoutonAnnulation(cmdQuitter);
    // Tab runs from the list to Quitter, then to Afficher. Focus starts in the list.
    QWidget::setTabOrder(m_lstResultEleves, cmdQuitter);
    QWidget::setTabOrder(cmdQuitter, m_cmdAfficher);
    m_lstResultEleves->setFocus();
    QObject::connect(m_cmdAfficher, &QPushButton::clicked, fenetre, [this] { cmdAfficherClic(); });
    QObject::connect(cmdQuitter, &QPushButton::clicked, fenetre, [this] { fermer(); });
    return fenetre;
}

void frmLectResultEleves::chargement()
{
    // Loading the window switches the acces::resultatsTable entries of the main window off again,
    // so the unlock the password gave lasts for this one operation.
    acces::desactiver(m_principale, acces::resultatsTable);
}

void frmLectResultEleves::afficherTable(int table)
{
    // Touching the closed window's title opens it hidden: the load step runs
    // before the title is set.
    ouvrir();
    // m_table is set after ouvrir and before the window is shown. The click handler reads it, and
    // nothing is listed until the teacher clicks Afficher.
    m_table = table;
    widget()->setWindowTitle(QStringLiteral("Résultats des élèves      Table de ") + QString::number(table));
    afficher();
}

void frmLectResultEleves::cmdAfficherClic()
{
    // The file read is the current class's file for m_table. On a read failure the Erreur box
    // shows and Afficher stays enabled, so the teacher may try again. After a good read the button
    // is disabled, so a second click cannot append the same rows twice.
    const lecture::Lu lu = lecture::resultatsTable(m_principale.classe(), m_table);
    if (lu.defaut != fichiers::Defaut::Aucun) {
        afficherErreur(m_boites, widget(), lu.message());
        return;
    }
    m_cmdAfficher->setEnabled(false);
    m_lstResultEleves->addItems(lu.elements);
}

} // namespace tabulo
