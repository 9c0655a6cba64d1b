// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmProgression.h"

#include "Bibliotheque.h"
#include "CarteEleve.h"
#include "Dialogue.h"
#include "FichierFaits.h"
#include "FichiersDonnees.h"
#include "Style.h"

#include <QComboBox>
#include <QDateTime>
#include <QHash>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace tabulo {

namespace {

using namespace couleurs;

// The window, in twips: the choice of the tables drawn and the chart across
// the top; under it, laid out like the results window, purple headings over a
// box of Courier New rows, and the child's map beside them. No taller than the
// main window's client area: the program's one scale is chosen for the main
// window, and a taller window would leave it smaller on a classroom's big
// screen.
constexpr int largeurFenetre = 13440;
constexpr int hauteurFenetre = 8220;
const QRect placeLblTables = rectTwips(240, 165, 2280, 375);
const QRect placeCboTables = rectTwips(2580, 120, 2520, 405);
// The chart zone spans the window's width; the "Aucune partie" label is laid over this same
// rectangle.
const QRect placeGraphique = rectTwips(240, 600, 12960, 3480);
const QRect placeTables = rectTwips(240, 4920, 5520, 2640); // eight rows at most
const QRect placeLblCarte = rectTwips(6000, 4200, 7200, 375);
const QRect placeCarte = rectTwips(6000, 4575, 7200, 2880);
constexpr LigneBouton boutonFermer = {"cmdFermer", "&Fermer", QRect(11625, 7560, 1575, 495),
                                      "Cliquez ici pour revenir au jeu."};

// One purple heading: its object name, its place in twips and its text.
struct Entete
{
    const char *nom;
    int gauche, haut, largeur, hauteur;
    const char *texte;
};

// Each heading is centred over its column of txtTables: the table digit in
// column 2, then four fields of eight characters, about 150 twips each.
constexpr std::array<Entete, 5> entetes = {{
    {"lblTable", 180, 4320, 690, 375, "Table"},
    {"lblParties", 1005, 4200, 1140, 615, "Parties jouées"},
    {"lblMeilleur", 2205, 4200, 1140, 615, "Meilleur bilan"},
    {"lblDernier", 3405, 4200, 1140, 615, "Dernier bilan"},
    {"lblTempsMoyen", 4605, 4200, 1140, 615, "Temps moyen"},
}};

// Each row is a space and the table digit, then four fields right-justified to eight characters.
// For example, table 7 with 12 games, best 85, last 70 and a mean of 41.6 s gives " 7      12
// 85      70    42 s". A field longer than eight characters is not cut, so it pushes the following
// columns right.
QString ligneTable(const progression::LigneTable &ligne)
{
    const auto champ = [](const QString &texte) { return texte.rightJustified(8); };
    return QLatin1Char(' ') + QString::number(ligne.table) + champ(QString::number(ligne.parties))
         + champ(QString::number(ligne.meilleur)) + champ(QString::number(ligne.dernier))
         + champ(QString::number(std::lround(ligne.tempsMoyen)) + QStringLiteral(" s"));
}

} // namespace

// This constructor keeps the message boxes. The other leaves m_boites null, so a read failure
// there only closes the window, with no Erreur box.
frmProgression::frmProgression(FenetreEnseignant &principale, BoitesMessage &boites, QObject *parent)
    : Fenetre(principale, Principale::Desactivee, parent), m_principale(principale), m_boites(&boites)
{
}

frmProgression::frmProgression(FenetreEnseignant &principale, QObject *parent)
    : Fenetre(principale, Principale::Desactivee, parent), m_principale(principale)
{
}

QWidget *frmProgression::construire()
{
    auto *fenetre = new Dialogue(drapeauxFenetreFixe(true));
    fenetre->setObjectName(QStringLiteral("frmProgression"));
    fenetre->setWindowTitle(QStringLiteral("Progression de l'élève choisi"));
    fenetre->setFont(police(QStringLiteral("Times New Roman"), 12));
    colorer(fenetre, vertClair);
    fixerTaille(fenetre, largeurFenetre, hauteurFenetre);

    const QFont gras = police(QStringLiteral("Times New Roman"), 12, true);
    QLabel *lblTables = creerEtiquette(fenetre, QStringLiteral("&Tables montrées :"), placeLblTables, gras,
                                       vertClair, violet, false, false);
    lblTables->setObjectName(QStringLiteral("lblTables"));
    // The & in the label text marks the shortcut letter that moves focus to its buddy, the combo
    // box.
    lblTables->setTextFormat(Qt::AutoText);
    m_cboTables = new QComboBox(fenetre);
    m_cboTables->setObjectName(QStringLiteral("cboTables"));
    m_cboTables->setGeometry(placeCboTables);
    m_cboTables->setFont(police(QStringLiteral("Times New Roman"), 12));
    m_cboTables->setToolTip(QStringLiteral("Choisissez une table pour la voir seule sur le graphique."));
    lblTables->setBuddy(m_cboTables);
    // activated fires only on the teacher's choice. Each item's data is its table number, and
    // "Toutes" holds 0.
    QObject::connect(m_cboTables, &QComboBox::activated, fenetre,
                     [this](int rang) { cboTables_Click(m_cboTables->itemData(rang).toInt()); });

    // The layout has no margins, so the chart the factory makes fills the whole zone.
    m_zoneGraphique = new QWidget(fenetre);
    m_zoneGraphique->setObjectName(QStringLiteral("graProgression"));
    m_zoneGraphique->setGeometry(placeGraphique);
    auto *disposition = new QVBoxLayout(m_zoneGraphique);
    disposition->setContentsMargins(0, 0, 0, 0);

    for (const Entete &entete : entetes) {
        QLabel *etiquette =
            creerEtiquette(fenetre, QString::fromUtf8(entete.texte),
                           rectTwips(entete.gauche, entete.haut, entete.largeur, entete.hauteur), gras, vertClair,
                           violet, false, true);
        etiquette->setObjectName(QString::fromUtf8(entete.nom));
    }

    m_txtTables = new QPlainTextEdit(fenetre);
    m_txtTables->setObjectName(QStringLiteral("txtTables"));
    m_txtTables->setGeometry(placeTables);
    m_txtTables->setFont(police(QStringLiteral("Courier New"), 12));
    m_txtTables->setReadOnly(true);
    m_txtTables->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtTables->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txtTables->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    colorer(m_txtTables, fondSysteme(), bleu);

    QLabel *lblCarte = creerEtiquette(fenetre, QStringLiteral("Ce que l'élève sait, fait par fait"), placeLblCarte,
                                      gras, vertClair, violet, false, true);
    lblCarte->setObjectName(QStringLiteral("lblCarte"));
    m_carte = new CarteEleve(fenetre);
    m_carte->setGeometry(placeCarte);

    QPushButton *cmdFermer = creerBouton(fenetre, boutonFermer, police(QStringLiteral("Times New Roman"), 14.25));
    QObject::connect(cmdFermer, &QPushButton::clicked, fenetre, [this] { fermer(); });
    fenetre->setBoutonAnnulation(cmdFermer);

    // The label is created after the chart zone, over the same rectangle. It ignores the mouse and
    // paints no background, so it never hides or blocks the chart beneath it.
    m_lblAucunePartie =
        creerEtiquette(fenetre, QStringLiteral("Aucune partie enregistrée."), placeGraphique, gras, QColor(), violet,
                       false, true);
    m_lblAucunePartie->setObjectName(QStringLiteral("lblAucunePartie"));
    m_lblAucunePartie->setAlignment(Qt::AlignCenter);
    m_lblAucunePartie->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lblAucunePartie->setAutoFillBackground(false);

    // Tab runs from Fermer to the table choice, then to the rows. Focus starts on Fermer.
    QWidget::setTabOrder(cmdFermer, m_cboTables);
    QWidget::setTabOrder(m_cboTables, m_txtTables);
    cmdFermer->setFocus();
    return fenetre;
}

void frmProgression::chargement()
{
    // m_eleve, when set, takes the place of the student shown in the main window, both in the
    // title and for the files read.
    const QString eleve = m_eleve.value_or(m_principale.eleveAffiche());
    widget()->setWindowTitle(QStringLiteral("Progression de ") + eleve + QStringLiteral("     ")
                             + m_principale.classe());

    // Both files read before anything is shown: a chart without the games
    // that could not be read would tell a false story.
    const auto fichier = fichiers::resultatsPermis(eleve);
    fichiers::LignesLues resultats = fichier ? fichiers::lireResultats(*fichier) : fichiers::LignesLues{};
    const auto faits = fichiers::faitsPermis(eleve);
    fichiers::LectureFaits reponses = faits ? fichiers::lireFaits(*faits) : fichiers::LectureFaits{};
    // The window is closed before the error is reported, so the box's parent is the main window.
    const auto echec = [&](fichiers::Defaut defaut, const QString &nom) {
        fermer();
        if (m_boites)
            afficherErreur(*m_boites, m_principale.widget(), fichiers::messageDefaut(defaut, nom));
    };
    // Results are checked before the answers, so when both reads fail only the results error is
    // shown.
    if (resultats.defaut != fichiers::Defaut::Aucun)
        return echec(resultats.defaut, *fichier);
    if (reponses.defaut != fichiers::Defaut::Aucun)
        return echec(reponses.defaut, *faits);
    // The lines are kept so that choosing a table recomputes the progression without reading the
    // file again.
    m_lignes = std::move(resultats.lignes);
    m_progression = progression::calculer(m_lignes);

    QStringList rangees;
    // "Toutes" is the first entry, with data 0. Each table that has a row follows, with its number
    // as data.
    m_cboTables->addItem(QStringLiteral("Toutes"), 0);
    for (const progression::LigneTable &ligne : std::as_const(m_progression.lignes)) {
        rangees << ligneTable(ligne);
        m_cboTables->addItem(progression::nomTable(ligne.table), ligne.table);
    }
    m_txtTables->setPlainText(rangees.join(QLatin1Char('\n')));
    // With one table or none there is nothing to narrow, so the choice is disabled.
    m_cboTables->setEnabled(m_progression.lignes.size() > 1);

    // The answers may be there without any game stored: the practice games
    // store none.
    m_carte->setCarte(CarteFaits(std::move(reponses.reponses)));

    dessinerGraphique();
    // Whether the empty message shows is decided once, from the series of the first calculation.
    // It is raised so that it stays above the chart zone.
    m_lblAucunePartie->setVisible(m_progression.series.isEmpty());
    m_lblAucunePartie->raise();
}

void frmProgression::dessinerGraphique()
{
    // The old chart is deleted first. m_graphique is a QPointer, so it reads null after the
    // deletion if the factory then makes nothing.
    if (m_graphique)
        delete m_graphique.data();
    // With no factory, or a factory that returns null, the zone stays empty and graphiqueAffiche
    // answers false.
    if (auto fabrique = progression::fabriqueGraphique()) {
        m_graphique = fabrique(&m_progression, m_zoneGraphique);
        if (m_graphique) {
            m_zoneGraphique->layout()->addWidget(m_graphique);
            m_graphique->show();
        }
    }
}

// The choice does nothing while the window is closed. Otherwise it recomputes from the kept lines
// and selects the matching entry, so a call from code keeps the combo in step. A table that is not
// listed leaves the combo as it was.
void frmProgression::cboTables_Click(int table)
{
    if (!estOuverte())
        return;
    m_progression = progression::calculer(m_lignes, table);
    const int rang = m_cboTables->findData(table);
    if (rang >= 0)
        m_cboTables->setCurrentIndex(rang);
    dessinerGraphique();
}

// Before construire has run the box does not exist, and the text is empty.
QString frmProgression::texteTables() const
{
    return m_txtTables ? m_txtTables->toPlainText() : QString();
}

bool frmProgression::messageVideAffiche() const
{
    // isHidden, not isVisible, so the answer does not depend on whether the window itself is on
    // screen.
    return m_lblAucunePartie && !m_lblAucunePartie->isHidden();
}

CarteEleve *frmProgression::carte() const
{
    return m_carte;
}

bool frmProgression::graphiqueAffiche() const
{
    return !m_graphique.isNull();
}

} // namespace tabulo
