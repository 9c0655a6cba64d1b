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

std::optional<int> entier(QStringView texte)
{
    // Digits alone, after an optional minus sign: toInt() would also take a
    // plus sign or surrounding blanks, which no record holds.
    const QStringView chiffres = texte.startsWith(u'-') ? texte.mid(1) : texte;
    if (chiffres.isEmpty() || chiffres.size() > 9)
        return std::nullopt;
    for (QChar c : chiffres) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return texte.toInt();
}

constexpr qint64 msParJour = 24 * 60 * 60 * 1000;

} // namespace

std::optional<Enregistrement> lireEnregistrement(QStringView ligne)
{
    const auto morceaux = ligne.split(u' ', Qt::SkipEmptyParts);
    if (morceaux.size() != 5)
        return std::nullopt;
    const auto table = entier(morceaux[0]);
    const auto justes = entier(morceaux[1]);
    const auto bilan = entier(morceaux[2]);
    const auto secondes = entier(morceaux[3]);
    if (!table || !justes || !bilan || !secondes)
        return std::nullopt;
    if (*table < 2 || *table > 9 || *justes < 0 || *justes > 20 || *bilan > 100 || *secondes < 0)
        return std::nullopt;
    const QString date = morceaux[4].toString();
    const QDate jour = QDate::fromString(date, QStringLiteral("dd/MM/yyyy"));
    if (date.size() != 10 || !jour.isValid())
        return std::nullopt;
    return Enregistrement{*table, *justes, *bilan, *secondes, date, jour};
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

    Progression résultat;
    if (parties.isEmpty())
        return résultat;

    // The start of a day in local time, looked up once per day: the axis
    // shows local dates, and the lookup is the costly part for long files.
    QHash<QDate, qint64> débutDuJour;
    const auto débutDe = [&débutDuJour](QDate jour) {
        auto trouvé = débutDuJour.constFind(jour);
        if (trouvé == débutDuJour.constEnd())
            trouvé = débutDuJour.insert(jour, jour.startOfDay().toMSecsSinceEpoch());
        return *trouvé;
    };

    std::array<SérieTable, 10> séries{}; // 2..9
    std::array<LigneTable, 10> lignes{};
    std::array<qint64, 10> secondes{};
    QHash<QDate, int> rangDuJour;
    QDate premier = parties.first().jour;
    QDate dernier = premier;
    for (const Enregistrement &partie : parties) {
        const int rang = rangDuJour[partie.jour]++;
        const int nombre = partiesDuJour.value(partie.jour);
        const qint64 instant = débutDe(partie.jour) + (msParJour * (2 * rang + 1)) / (2 * qint64(nombre));
        const int t = partie.table;
        séries[t].table = t;
        séries[t].points.append(Point{instant, std::max(partie.bilan, 0), partie.bilan < 0});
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
        résultat.séries.append(std::move(séries[t]));
        résultat.lignes.append(lignes[t]);
    }
    résultat.début = débutDe(premier);
    résultat.fin = débutDe(dernier) + msParJour;
    return résultat;
}

FabriqueGraphique fabriqueGraphique()
{
#ifdef TABULO_DOSSIER_GRAPHIQUE
    const QString dossierConstruction = QStringLiteral(TABULO_DOSSIER_GRAPHIQUE);
#else
    const QString dossierConstruction;
#endif
    // Looked up once; the library stays loaded: the chart widgets it makes
    // live on in open windows.
    static const auto fabrique = reinterpret_cast<FabriqueGraphique>(résoudreDansBibliothèque(
        QStringLiteral("tabulo_graphique_progression"), symboleGraphique, dossierConstruction));
    return fabrique;
}

} // namespace progression

namespace {

const QColor vertClair(0x80, 0xFF, 0x80);
const QColor violet(0x80, 0x00, 0x80);
const QColor bleu(0x00, 0x00, 0xFF);

// The window, in twips, laid out like the results window: purple headings
// over a box of Courier New rows, and the chart on the left.
constexpr int largeurFenêtre = 13440;
constexpr int hauteurFenêtre = 5640;
const QRect placeGraphique = rectTwips(240, 240, 7200, 5160);
const QRect placeTables = rectTwips(7680, 1200, 5520, 2640); // eight rows at most
constexpr LigneBouton boutonFermer = {"cmdFermer", "&Fermer", QRect(9652, 4905, 1575, 495),
                                      "Cliquez ici pour revenir au jeu."};

struct Entête
{
    const char *nom;
    int gauche, haut, largeur, hauteur;
    const char *texte;
};

// Each heading is centred over its column of txtTables: the table digit in
// column 2, then four fields of eight characters, about 150 twips each.
constexpr std::array<Entête, 5> entêtes = {{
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

frmProgression::frmProgression(FenêtrePrincipale &principale, QObject *parent)
    : Fenetre(principale.widget(), parent), m_principale(principale)
{
}

QWidget *frmProgression::construire()
{
    auto *fenêtre = new Dialogue(drapeauxFenêtreFixe(true));
    fenêtre->setObjectName(QStringLiteral("frmProgression"));
    fenêtre->setWindowTitle(QStringLiteral("Progression de l'élève choisi"));
    fenêtre->setFont(police(QStringLiteral("Times New Roman"), 12));
    colorer(fenêtre, vertClair);
    fixerTaille(fenêtre, largeurFenêtre, hauteurFenêtre);

    m_zoneGraphique = new QWidget(fenêtre);
    m_zoneGraphique->setObjectName(QStringLiteral("graProgression"));
    m_zoneGraphique->setGeometry(placeGraphique);
    auto *disposition = new QVBoxLayout(m_zoneGraphique);
    disposition->setContentsMargins(0, 0, 0, 0);

    const QFont gras = police(QStringLiteral("Times New Roman"), 12, true);
    for (const Entête &entête : entêtes) {
        QLabel *étiquette =
            créerÉtiquette(fenêtre, QString::fromUtf8(entête.texte),
                           rectTwips(entête.gauche, entête.haut, entête.largeur, entête.hauteur), gras, vertClair,
                           violet, false, true);
        étiquette->setObjectName(QString::fromUtf8(entête.nom));
    }

    m_txtTables = new QPlainTextEdit(fenêtre);
    m_txtTables->setObjectName(QStringLiteral("txtTables"));
    m_txtTables->setGeometry(placeTables);
    m_txtTables->setFont(police(QStringLiteral("Courier New"), 12));
    m_txtTables->setReadOnly(true);
    m_txtTables->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtTables->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txtTables->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    colorer(m_txtTables, fondSystème(), bleu);

    QPushButton *cmdFermer = créerBouton(fenêtre, boutonFermer, police(QStringLiteral("Times New Roman"), 14.25));
    QObject::connect(cmdFermer, &QPushButton::clicked, fenêtre, [this] { cmdFermer_Click(); });
    fenêtre->setBoutonAnnulation(cmdFermer);

    m_lblAucunePartie =
        créerÉtiquette(fenêtre, QStringLiteral("Aucune partie enregistrée."), placeGraphique, gras, QColor(), violet,
                       false, true);
    m_lblAucunePartie->setObjectName(QStringLiteral("lblAucunePartie"));
    m_lblAucunePartie->setAlignment(Qt::AlignCenter);
    m_lblAucunePartie->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lblAucunePartie->setAutoFillBackground(false);

    QWidget::setTabOrder(cmdFermer, m_txtTables);
    cmdFermer->setFocus();
    return fenêtre;
}

void frmProgression::chargement()
{
    m_principale.setActive(false);
    const QString élève = m_principale.élèveAffiché();
    widget()->setWindowTitle(QStringLiteral("Progression de ") + élève + QStringLiteral("     ")
                             + m_principale.classe());

    // A name the file layer refuses names no results file of this student:
    // "CLASSES" must not chart the class register.
    const QString fichier = fichiers::fichierRésultats(élève);
    const bool lisible = !élève.isEmpty() && !fichiers::refusNom(élève, fichiers::SorteNom::Élève)
                      && fichiers::existe(fichier);
    m_progression = progression::calculer(lisible ? fichiers::lireLignes(fichier) : QStringList());

    QStringList rangées;
    for (const progression::LigneTable &ligne : std::as_const(m_progression.lignes))
        rangées << ligneTable(ligne);
    m_txtTables->setPlainText(rangées.join(QLatin1Char('\n')));

    if (auto fabrique = progression::fabriqueGraphique()) {
        m_graphique = fabrique(&m_progression, m_zoneGraphique);
        if (m_graphique)
            m_zoneGraphique->layout()->addWidget(m_graphique);
    }
    m_lblAucunePartie->setVisible(m_progression.séries.isEmpty());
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

bool frmProgression::messageVideAffiché() const
{
    return m_lblAucunePartie && !m_lblAucunePartie->isHidden();
}

bool frmProgression::graphiqueAffiché() const
{
    return !m_graphique.isNull();
}

} // namespace tabulo
