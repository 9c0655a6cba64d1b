#include "Progression.h"

#include "Bibliotheque.h"
#include "Dialogue.h"
#include "FichiersDonnees.h"
#include "Style.h"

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

namespace progression {

namespace {

constexpr qint64 msParJour = 24 * 60 * 60 * 1000;

} // namespace

std::optional<Enregistrement> lireEnregistrement(QStringView ligne)
{
    const auto lu = fichiers::lireEnregistrement(ligne);
    if (!lu)
        return std::nullopt;
    const QDate jour(lu->date.annee, lu->date.mois, lu->date.jour);
    return Enregistrement{lu->table, lu->justes, lu->bilan, lu->secondes, jour.toString(QStringLiteral("dd/MM/yyyy")),
                          jour};
}

Progression calculer(const QStringList &lignesFichier)
{
    QList<Enregistrement> parties;
    parties.reserve(lignesFichier.size() / 2 + 1);
    QHash<QDate, int> partiesDuJour;
    for (const QString &ligne : lignesFichier) {
        if (auto enregistrement = lireEnregistrement(ligne)) {
            ++partiesDuJour[enregistrement->jour];
            parties.append(std::move(*enregistrement));
        }
    }

    Progression resultat;
    if (parties.isEmpty())
        return resultat;

    // The start of a day in local time, looked up once per day: the axis
    // shows local dates, and the lookup is the costly part for long files.
    QHash<QDate, qint64> debutDuJour;
    const auto debutDe = [&debutDuJour](QDate jour) {
        auto trouve = debutDuJour.constFind(jour);
        if (trouve == debutDuJour.constEnd())
            trouve = debutDuJour.insert(jour, jour.startOfDay().toMSecsSinceEpoch());
        return *trouve;
    };

    std::array<SerieTable, 10> series{}; // 2..9
    std::array<LigneTable, 10> lignes{};
    std::array<qint64, 10> secondes{};
    QHash<QDate, int> rangDuJour;
    QDate premier = parties.first().jour;
    QDate dernier = premier;
    for (const Enregistrement &partie : parties) {
        const int rang = rangDuJour[partie.jour]++;
        const int nombre = partiesDuJour.value(partie.jour);
        const qint64 instant = debutDe(partie.jour) + (msParJour * (2 * rang + 1)) / (2 * qint64(nombre));
        const int t = partie.table;
        series[t].table = t;
        series[t].points.append(Point{instant, std::max(partie.bilan, 0), partie.bilan < 0});
        LigneTable &ligne = lignes[t];
        ligne.table = t;
        ligne.meilleur = ligne.parties == 0 ? partie.bilan : std::max(ligne.meilleur, partie.bilan);
        ligne.dernier = partie.bilan;
        ++ligne.parties;
        secondes[t] += partie.secondes;
        premier = std::min(premier, partie.jour);
        dernier = std::max(dernier, partie.jour);
    }
    for (int t = 2; t <= 9; ++t) {
        if (lignes[t].parties == 0)
            continue;
        lignes[t].tempsMoyen = double(secondes[t]) / lignes[t].parties;
        resultat.series.append(std::move(series[t]));
        resultat.lignes.append(lignes[t]);
    }
    resultat.debut = debutDe(premier);
    resultat.fin = debutDe(dernier) + msParJour;
    return resultat;
}

FabriqueGraphique fabriqueGraphique()
{
    // Looked up once; the library stays loaded: the chart widgets it makes
    // live on in open windows.
    static const auto fabrique = reinterpret_cast<FabriqueGraphique>(resoudreDansBibliotheque(
        QStringLiteral("tabulo_graphique_progression"), symboleGraphique));
    return fabrique;
}

} // namespace progression

namespace {

const QColor vertClair(0x80, 0xFF, 0x80);
const QColor violet(0x80, 0x00, 0x80);
const QColor bleu(0x00, 0x00, 0xFF);

// The window, in twips, laid out like the results window: purple headings
// over a box of Courier New rows, and the chart on the left.
constexpr int largeurFenetre = 13440;
constexpr int hauteurFenetre = 5640;
const QRect placeGraphique = rectTwips(240, 240, 7200, 5160);
const QRect placeTables = rectTwips(7680, 1200, 5520, 2640); // eight rows at most
constexpr LigneBouton boutonFermer = {"cmdFermer", "&Fermer", QRect(9652, 4905, 1575, 495),
                                      "Cliquez ici pour revenir au jeu."};

struct Entete
{
    const char *nom;
    int gauche, haut, largeur, hauteur;
    const char *texte;
};

// Each heading is centred over its column of txtTables: the table digit in
// column 2, then four fields of eight characters, about 150 twips each.
constexpr std::array<Entete, 5> entetes = {{
    {"lblTable", 7620, 600, 690, 375, "Table"},
    {"lblParties", 8445, 480, 1140, 615, "Parties jouées"},
    {"lblMeilleur", 9645, 480, 1140, 615, "Meilleur bilan"},
    {"lblDernier", 10845, 480, 1140, 615, "Dernier bilan"},
    {"lblTempsMoyen", 12045, 480, 1140, 615, "Temps moyen"},
}};

QString ligneTable(const progression::LigneTable &ligne)
{
    const auto champ = [](const QString &texte) { return texte.rightJustified(8); };
    return QLatin1Char(' ') + QString::number(ligne.table) + champ(QString::number(ligne.parties))
         + champ(QString::number(ligne.meilleur)) + champ(QString::number(ligne.dernier))
         + champ(QString::number(std::lround(ligne.tempsMoyen)) + QStringLiteral(" s"));
}

} // namespace

frmProgression::frmProgression(FenetrePrincipale &principale, QObject *parent)
    : Fenetre(principale.widget(), parent), m_principale(principale)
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

    m_zoneGraphique = new QWidget(fenetre);
    m_zoneGraphique->setObjectName(QStringLiteral("graProgression"));
    m_zoneGraphique->setGeometry(placeGraphique);
    auto *disposition = new QVBoxLayout(m_zoneGraphique);
    disposition->setContentsMargins(0, 0, 0, 0);

    const QFont gras = police(QStringLiteral("Times New Roman"), 12, true);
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

    QPushButton *cmdFermer = creerBouton(fenetre, boutonFermer, police(QStringLiteral("Times New Roman"), 14.25));
    QObject::connect(cmdFermer, &QPushButton::clicked, fenetre, [this] { cmdFermer_Click(); });
    fenetre->setBoutonAnnulation(cmdFermer);

    m_lblAucunePartie =
        creerEtiquette(fenetre, QStringLiteral("Aucune partie enregistrée."), placeGraphique, gras, QColor(), violet,
                       false, true);
    m_lblAucunePartie->setObjectName(QStringLiteral("lblAucunePartie"));
    m_lblAucunePartie->setAlignment(Qt::AlignCenter);
    m_lblAucunePartie->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lblAucunePartie->setAutoFillBackground(false);

    QWidget::setTabOrder(cmdFermer, m_txtTables);
    cmdFermer->setFocus();
    return fenetre;
}

void frmProgression::chargement()
{
    m_principale.setActive(false);
    const QString eleve = m_principale.eleveAffiche();
    widget()->setWindowTitle(QStringLiteral("Progression de ") + eleve + QStringLiteral("     ")
                             + m_principale.classe());

    // A name the file layer refuses names no results file of this student:
    // "CLASSES" must not chart the class register.
    const QString fichier = fichiers::fichierResultats(eleve);
    const bool lisible = !eleve.isEmpty() && !fichiers::refusNom(eleve, fichiers::SorteNom::Eleve)
                      && fichiers::existe(fichier);
    m_progression = progression::calculer(lisible ? fichiers::lireLignes(fichier) : QStringList());

    QStringList rangees;
    for (const progression::LigneTable &ligne : std::as_const(m_progression.lignes))
        rangees << ligneTable(ligne);
    m_txtTables->setPlainText(rangees.join(QLatin1Char('\n')));

    if (auto fabrique = progression::fabriqueGraphique()) {
        m_graphique = fabrique(&m_progression, m_zoneGraphique);
        if (m_graphique)
            m_zoneGraphique->layout()->addWidget(m_graphique);
    }
    m_lblAucunePartie->setVisible(m_progression.series.isEmpty());
    m_lblAucunePartie->raise();
}

void frmProgression::cmdFermer_Click()
{
    m_principale.setActive(true);
    fermer();
}

QString frmProgression::texteTables() const
{
    return m_txtTables ? m_txtTables->toPlainText() : QString();
}

bool frmProgression::messageVideAffiche() const
{
    return m_lblAucunePartie && !m_lblAucunePartie->isHidden();
}

bool frmProgression::graphiqueAffiche() const
{
    return !m_graphique.isNull();
}

} // namespace tabulo
