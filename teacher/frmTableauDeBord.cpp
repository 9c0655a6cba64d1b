// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmTableauDeBord.h"

#include "AccesEnseignant.h"
#include "Dialogue.h"
#include "ExportClasse.h"
#include "Impression.h"
#include "Style.h"
#include "frmProgression.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <limits>

namespace tabulo {

using namespace tableau_de_bord;

namespace {

using namespace couleurs;

// The last score's colour: the "Bravo !" window's band, the band where the
// table is on its way, the one to go over again; grey for never played.
QColor couleurDe(Bande b)
{
    // Jamais, and any value the switch does not list, falls through to grey.
    switch (b) {
    case Bande::Bravo: return QColor(0x9C, 0xE6, 0x9C);
    case Bande::EnCours: return QColor(0xFF, 0xE0, 0x8C);
    case Bande::AReprendre: return QColor(0xFF, 0xA8, 0xA8);
    case Bande::Jamais: break;
    }
    return QColor(0xD4, 0xD4, 0xD4);
}

// The window, in twips: the legend across the top, the grid under it, one
// row a student, and the buttons along the bottom. No taller than the main
// window's client area, for which the program's one scale is chosen.
constexpr int largeurFenetre = 13260;
// The window is 13260 × 8220 twips. The legend takes the top from 120 to 840, the grid runs from
// 960 to 7320, and the buttons sit from 7500 to 7995.
constexpr int hauteurFenetre = 8220;
const QRect placeLegende = rectTwips(240, 120, 12780, 720);
const QRect placeGrille = rectTwips(240, 960, 12780, 6360);
// The columns fill the grid's width beside its scroll bar: no sideways scrolling.
constexpr int largeurColonneNom = 2400;
// 2400 + 8 × 1080 + 1320 = 12360 twips, which leaves 420 of the grid's 12780 for its frame and the
// vertical scroll bar kept always on.
constexpr int largeurColonneTable = 1080;
constexpr int largeurColonneDate = 1320;
constexpr int hauteurRangee = 600;

// construire connects these by index: 0 opens the progress window, 1 prints, 2 exports and 3
// closes. Reordering them rewires the buttons.
constexpr LigneBouton boutons[] = {
    {"cmdProgression", "&Progression de l'élève", QRect(240, 7500, 2700, 495),
     "Cliquez ici pour voir la progression de l'élève choisi dans le tableau."},
    {"cmdImprimer", "&Imprimer", QRect(3180, 7500, 1575, 495), "Cliquez ici pour imprimer le tableau de bord."},
    {"cmdExporter", "E&xporter", QRect(4995, 7500, 1575, 495),
     "Cliquez ici pour enregistrer le tableau de bord dans un fichier pour tableur."},
    {"cmdFermer", "&Fermer", QRect(11445, 7500, 1575, 495), "Cliquez ici pour revenir au jeu."},
};

// Column 0 holds the name, columns 1 to 8 hold tables 2 to 9, and column 9, the last of ten, holds
// the date.
constexpr int colonneDate = 9;
// roleTri carries each cell's sort key. roleRang carries the student's register index, so a sorted
// row still leads back to its entry in m_classe.eleves.
constexpr int roleTri = Qt::UserRole + 1;
constexpr int roleRang = Qt::UserRole + 2; // the row's place in m_classe.eleves

// Sorted by a key of its own: names without regard to letter case, tables by
// their last score with the tables never played below every score, dates by
// the calendar.
class Element : public QTableWidgetItem
{
public:
    using QTableWidgetItem::QTableWidgetItem;

    // String keys compare without regard to case, and a tie is broken by exact comparison so that
    // "anna" and "Anna" keep a fixed order. For example, "bruno" sorts before "Claire", where a
    // plain comparison would put the capital C first. Other keys compare as 64-bit integers.
    bool operator<(const QTableWidgetItem &autre) const override
    {
        const QVariant a = data(roleTri);
        const QVariant b = autre.data(roleTri);
        if (a.typeId() == QMetaType::QString) {
            const int c = a.toString().compare(b.toString(), Qt::CaseInsensitive);
            return c != 0 ? c < 0 : a.toString() < b.toString();
        }
        return a.toLongLong() < b.toLongLong();
    }
};

// The smallest qint64, so never-played tables and missing dates sort below every score and every
// day in ascending order.
constexpr qint64 jamais = std::numeric_limits<qint64>::min();

} // namespace

// One progress window is made for the life of the overview, sharing its message boxes. The
// connection closes that window whenever the overview closes.
frmTableauDeBord::frmTableauDeBord(FenetreEnseignant &principale, BoitesMessage &boites, Imprimante &imprimante,
                                   QObject *parent)
    : Fenetre(principale, Principale::Desactivee, parent)
    , m_principale(principale)
    , m_boites(boites)
    , m_imprimante(imprimante)
    , m_progression(std::make_unique<frmProgression>(principale, boites))
{
    // The progress window of a row belongs to this overview: it goes with it.
    connect(this, &Fenetre::fermee, m_progression.get(), [p = m_progression.get()] {
        if (p->estOuverte())
            p->fermer();
    });
}

frmTableauDeBord::~frmTableauDeBord() = default;

QTableWidget *frmTableauDeBord::grille() const
{
    return m_grille;
}

// A class whose register cannot be read is reported and the window does not open. m_classe and
// m_nomClasse keep their previous values, because they are assigned only after the check.
void frmTableauDeBord::mnuTableauDeBord()
{
    const auto classeChoisie =
        acces::commencerOperationClasse(m_principale, m_boites, fenetreBoites());
    if (!classeChoisie)
        return;
    const QString classe = *classeChoisie;
    Classe lue = lire(classe);
    if (lue.defaut != fichiers::Defaut::Aucun) {
        afficherErreur(m_boites, fenetreBoites(), fichiers::messageDefaut(lue.defaut, fichiers::registreEleves(classe)));
        return;
    }
    m_nomClasse = classe;
    m_classe = std::move(lue);
    // An overview already open is closed so it reopens showing the class just read.
    if (estOuverte())
        fermer();
    afficher();
}

QWidget *frmTableauDeBord::construire()
{
    auto *fenetre = new Dialogue(drapeauxFenetreFixe(true));
    fenetre->setObjectName(QStringLiteral("frmTableauDeBord"));
    fenetre->setWindowTitle(QStringLiteral("Tableau de bord de la classe"));
    fenetre->setFont(police(QStringLiteral("Times New Roman"), 12));
    colorer(fenetre, vertClair);
    fixerTaille(fenetre, largeurFenetre, hauteurFenetre);

    auto *legende = new QLabel(fenetre);
    legende->setObjectName(QStringLiteral("lblLegende"));
    // Each legend sample is a span with the band's colour and black text, padded by non-breaking
    // spaces.
    const auto pastille = [](Bande b, const QString &texte) {
        return QStringLiteral("<span style=\"background-color:%1; color:#000000\">&nbsp;%2&nbsp;</span>")
            .arg(couleurDe(b).name(), texte);
    };
    // The middle band runs from seuilAReprendre to seuilBravo - 1, so the three score bands meet
    // with no gap and no overlap.
    disposerEtiquette(legende,
                      QStringLiteral("Dans chaque case : meilleur bilan / dernier bilan, et le nombre de parties. "
                                     "Couleur du dernier bilan : ")
                          + pastille(Bande::Bravo, QStringLiteral("%1 ou plus, « Bravo ! »").arg(seuilBravo)) + u' '
                          + pastille(Bande::EnCours, QStringLiteral("de %1 à %2").arg(seuilAReprendre).arg(seuilBravo - 1))
                          + u' ' + pastille(Bande::AReprendre, QStringLiteral("sous %1, à reprendre").arg(seuilAReprendre))
                          + u' ' + pastille(Bande::Jamais, QStringLiteral("jamais jouée")) + u'.',
                      placeLegende, police(QStringLiteral("Times New Roman"), 10), vertClair, violet, false, false);
    // Rich text is needed for the coloured spans to render rather than show as tags.
    legende->setTextFormat(Qt::RichText);

    m_grille = new QTableWidget(0, 10, fenetre);
    m_grille->setObjectName(QStringLiteral("grdClasse"));
    m_grille->setAccessibleName(QStringLiteral("Tableau de bord de la classe"));
    m_grille->setGeometry(placeGrille);
    m_grille->setFont(police(QStringLiteral("Arial"), 10));
    colorer(m_grille, fondSysteme());
    QStringList titres{QStringLiteral("Élève")};
    for (int t = 2; t <= 9; ++t)
        titres << QStringLiteral("Table %1").arg(t);
    titres << QStringLiteral("Dernière\npartie");
    m_grille->setHorizontalHeaderLabels(titres);
    m_grille->horizontalHeader()->setFont(police(QStringLiteral("Arial"), 10, true));
    m_grille->horizontalHeader()->setToolTip(QStringLiteral("Cliquez sur un titre pour trier le tableau."));
    m_grille->setColumnWidth(0, twips(largeurColonneNom));
    // Table t goes in column t - 1: table 2 in column 1, table 9 in column 8.
    for (int t = 2; t <= 9; ++t)
        m_grille->setColumnWidth(t - 1, twips(largeurColonneTable));
    m_grille->setColumnWidth(colonneDate, twips(largeurColonneDate));
    m_grille->verticalHeader()->hide();
    m_grille->verticalHeader()->setDefaultSectionSize(twips(hauteurRangee));
    // The columns already fit the width. The vertical bar is always on so its width stays reserved
    // and the columns never shift.
    m_grille->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grille->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Read-only, with a single selected whole row, so currentRow always names at most one student.
    m_grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grille->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grille->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grille->setWordWrap(true);
    // A double click or Enter on a row.
    QObject::connect(m_grille, &QTableWidget::activated, fenetre,
                     [this](const QModelIndex &index) { ouvrirProgression(index.row()); });

    std::array<QPushButton *, std::size(boutons)> cmd{};
    for (std::size_t i = 0; i < std::size(boutons); ++i)
        cmd[i] = creerBouton(fenetre, boutons[i], police(QStringLiteral("Times New Roman"), 12, true));
    // Without a selected row, currentRow is -1 and the button does nothing.
    QObject::connect(cmd[0], &QPushButton::clicked, fenetre, [this] {
        if (m_grille && m_grille->currentRow() >= 0)
            ouvrirProgression(m_grille->currentRow());
    });
    QObject::connect(cmd[1], &QPushButton::clicked, fenetre, [this] { cmdImprimer_Click(); });
    QObject::connect(cmd[2], &QPushButton::clicked, fenetre, [this] { cmdExporter_Click(); });
    QObject::connect(cmd[3], &QPushButton::clicked, fenetre, [this] { fermer(); });
    fenetre->setBoutonAnnulation(cmd[3]);
    QWidget::setTabOrder(m_grille, cmd[0]);
    m_grille->setFocus();
    return fenetre;
}

void frmTableauDeBord::chargement()
{
    // Set on each opening, since the same window is reused for different classes.
    widget()->setWindowTitle(QStringLiteral("Tableau de bord de la classe ") + m_nomClasse);
    remplir();
}

void frmTableauDeBord::remplir()
{
    // With sorting on, each setItem could move rows during the fill, and later cells would land in
    // the wrong row. Sorting is therefore turned back on only at the end.
    m_grille->setSortingEnabled(false);
    m_grille->setRowCount(int(m_classe.eleves.size()));
    for (int r = 0; r < m_classe.eleves.size(); ++r) {
        const LigneEleve &eleve = m_classe.eleves.at(r);
        // Every cell, not only the name, gets the sort key and the register index r.
        const auto element = [&](int colonne, const QString &texte, const QVariant &cle) {
            auto *e = new Element(texte);
            e->setData(roleTri, cle);
            e->setData(roleRang, r);
            m_grille->setItem(r, colonne, e);
            return e;
        };
        QTableWidgetItem *nom = element(0, eleve.nom, eleve.nom);
        nom->setToolTip(eleve.nom);
        // For a refused name, the tooltip shows the refusal's reason instead of the name. The
        // dereference relies on refusNom giving a reason for every name marked NomRefuse.
        if (eleve.etat == EtatEleve::NomRefuse)
            nom->setToolTip(*fichiers::refusNom(eleve.nom, fichiers::SorteNom::Eleve));
        for (int t = 2; t <= 9; ++t) {
            const Case &c = eleve.tables[std::size_t(t)];
            // A student whose results were not read shows every table as never played.
            const Bande b = eleve.etat == EtatEleve::Lu ? bande(c) : Bande::Jamais;
            // For example, best 18, last 15 and 3 games gives "18 / 15" over "3 parties", and one
            // game gives "partie". The sort key is the last score, matching the colour.
            QTableWidgetItem *e =
                b == Bande::Jamais
                    ? element(t - 1, QString(), jamais)
                    : element(t - 1,
                              QStringLiteral("%1 / %2\n%3 %4")
                                  .arg(c.meilleur)
                                  .arg(c.dernier)
                                  .arg(c.parties)
                                  .arg(c.parties > 1 ? QStringLiteral("parties") : QStringLiteral("partie")),
                              qint64(c.dernier));
            e->setTextAlignment(Qt::AlignCenter);
            e->setBackground(couleurDe(b));
            // Black text stays readable on all four pastel backgrounds, whatever the system
            // palette.
            e->setForeground(Qt::black);
            if (b != Bande::Jamais)
                e->setToolTip(QStringLiteral("%1 : meilleur bilan %2, dernier bilan %3, %4 partie(s).")
                                  .arg(progression::nomTable(t))
                                  .arg(c.meilleur)
                                  .arg(c.dernier)
                                  .arg(c.parties));
        }
        // An unread student shows the remark for its state instead of a date. The key is the
        // Julian day, or jamais when there is no valid day.
        const QString date = eleve.etat == EtatEleve::Lu ? eleve.derniereDate : remarque(eleve.etat);
        QTableWidgetItem *jour =
            element(colonneDate, date, eleve.dernierJour.isValid() ? eleve.dernierJour.toJulianDay() : jamais);
        jour->setTextAlignment(Qt::AlignCenter);
    }
    // Register order until the teacher sorts.
    m_grille->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_grille->setSortingEnabled(true);
}

void frmTableauDeBord::ouvrirProgression(int rangee)
{
    if (!m_grille || rangee < 0 || rangee >= m_grille->rowCount() || !m_grille->item(rangee, 0))
        return;
    // The row is in the grid's current sorted order. After a sort by name, row 0 may carry rank 4,
    // and then eleves[4] is the student opened.
    const int rang = m_grille->item(rangee, 0)->data(roleRang).toInt();
    // An open progress window is closed so it reopens on the new student.
    if (m_progression->estOuverte())
        m_progression->fermer();
    m_progression->setEleve(m_classe.eleves.at(rang).nom);
    m_progression->afficher();
}

void frmTableauDeBord::cmdImprimer_Click()
{
    m_boites.afficher(widget(), StyleMessage::Avis, QStringLiteral("L'imprimante est-elle prête ?"),
                      QStringLiteral("Tabulo Tables de multiplication"));
    // The whole class is sent to the printer, and finDocument's outcome is then announced.
    imprimer(m_imprimante, m_nomClasse, m_classe);
    annoncerIssue(widget(), m_boites, m_imprimante.finDocument());
}

void frmTableauDeBord::cmdExporter_Click()
{
    const QString base = QStringLiteral("Tableau de bord ") + m_nomClasse;
    // The name is checked with its extension first. A class name that makes a refused file name
    // stops here with the reason.
    if (auto refus = fichiers::refusNomFichier(base + QStringLiteral(".csv"))) {
        afficherErreur(m_boites, fenetreBoites(), *refus);
        return;
    }
    // creation.nom is the name actually written, which the notice shows rather than base.
    const fichiers::Creation creation = fichiers::creerSousNomLibre(base, QStringLiteral("csv"), csv(m_classe));
    if (creation.defaut != fichiers::Defaut::Aucun) {
        // The folder named is the current directory.
        afficherErreur(m_boites, fenetreBoites(), QStringLiteral("Le fichier « %1 » n'a pas pu être écrit dans le dossier « %2 ».")
                   .arg(base + QStringLiteral(".csv"), QDir::toNativeSeparators(QDir::currentPath())));
        return;
    }
    m_boites.afficher(widget(), StyleMessage::Avis,
                      QStringLiteral("Le tableau de bord est enregistré dans le fichier « %1 », dans le dossier "
                                     "« %2 ».")
                          .arg(creation.nom, QDir::toNativeSeparators(QDir::currentPath())),
                      QStringLiteral("Tabulo Tables de multiplication"));
}

} // namespace tabulo
