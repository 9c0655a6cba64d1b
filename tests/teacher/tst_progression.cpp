// SPDX-License-Identifier: GPL-3.0-or-later
// Guards the progress window: spoilt lines skipped, the series and summary
// rows of a fixture file, the axis of the days played and its dates, one
// table shown alone, the chart drawn from them whole (legend, last date,
// points at 100), the child's map of the facts, the empty window, and the
// main window given back. Reading a record back is tst_fichiersdonnees'.

#include <QTemporaryDir>
#include <QTest>

class TestProgression : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void seriesEtLignesDuFichier();
    void graduations_data();
    void graduations();
    void fenetreSurLeFichier();
    void uneTableALaFois();
    void huitTablesEntieres();
    void carteDesFaits();
    void couleursDeLaCarteLisiblesSansLesTeintes();
    void fenetreSansFichier();

private:
    QTemporaryDir m_dossier;
};

#include "CarteEleve.h"
#include "Doubles.h"
#include "EssaisFenetres.h"
#include "FichierFaits.h"
#include "FichiersDonnees.h"
#include "frmProgression.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>

#include <cmath>
#include <QTemporaryDir>
#include <QTest>

using namespace tabulo;
using namespace tabulo::essais;
using namespace tabulo::progression;

namespace {

QChart *graphiqueDe(QWidget *fenetre)
{
    auto *vue = fenetre->findChild<QChartView *>();
    return vue ? vue->chart() : nullptr;
}

QList<QAbstractSeries *> seriesDuGraphique(QWidget *fenetre)
{
    QChart *graphique = graphiqueDe(fenetre);
    return graphique ? graphique->series() : QList<QAbstractSeries *>();
}

QList<double> positions(const SerieTable &s)
{
    QList<double> p;
    for (const Point &pt : s.points)
        p << pt.position;
    return p;
}

QStringList textes(const QList<Graduation> &graduations)
{
    QStringList t;
    for (const Graduation &g : graduations)
        t << g.texte;
    return t;
}

// A record of table 7 played on that day.
QString partieDu(QDate jour)
{
    return QStringLiteral(" 7    15    92    150   ") + jour.toString(QStringLiteral("dd/MM/yyyy"));
}

QStringList noms(const QList<QAbstractSeries *> &series)
{
    QStringList resultat;
    for (QAbstractSeries *serie : series)
        resultat << serie->name();
    return resultat;
}

} // namespace


void TestProgression::init()
{
    QVERIFY(m_dossier.isValid());
    QVERIFY(QDir::setCurrent(m_dossier.path()));
    for (const QString &nom : QDir().entryList(QDir::Files))
        QFile::remove(nom);
    QVERIFY(QFile::copy(QStringLiteral(TABULO_FIXTURES "/progression/Lea.txt"), QStringLiteral("Lea.txt")));
}

void TestProgression::seriesEtLignesDuFichier()
{
    const fichiers::LignesLues lea = fichiers::lireResultats(QStringLiteral("Lea.txt"));
    QCOMPARE(lea.defaut, fichiers::Defaut::Aucun);
    QVERIFY(!lea.absent);
    const Progression p = calculer(QStringList{QStringLiteral("garbage")} + lea.lignes);

    QCOMPARE(p.series.size(), 3);
    QCOMPARE(p.series[0].table, 3);
    QCOMPARE(p.series[1].table, 7);
    QCOMPARE(p.series[2].table, 9);

    const auto bilans = [](const SerieTable &s) {
        QList<int> b;
        for (const Point &pt : s.points)
            b << pt.bilan;
        return b;
    };
    QCOMPARE(bilans(p.series[0]), (QList<int>{0, 61}));
    QCOMPARE(bilans(p.series[1]), (QList<int>{92, 100, 92}));
    QCOMPARE(bilans(p.series[2]), (QList<int>{88}));
    QVERIFY(p.series[0].points[0].negatif);
    QVERIFY(!p.series[0].points[1].negatif);
    for (const Point &pt : p.series[1].points)
        QVERIFY(!pt.negatif);

    // Each game sits in its day, 5 to 9 March from 0 to 5 on the axis, and
    // the two games of 5 March share that day in the order played.
    QCOMPARE(p.jours, 5);
    QCOMPARE(positions(p.series[0]), (QList<double>{0.75, 4.5}));
    QCOMPARE(positions(p.series[1]), (QList<double>{0.25, 1.5, 3.5}));
    QCOMPARE(positions(p.series[2]), (QList<double>{2.5}));
    QCOMPARE(textes(p.graduations), (QStringList{"05/03/2008", "06/03/2008", "07/03/2008", "08/03/2008",
                                                 "09/03/2008"}));
    for (int k = 0; k < 5; ++k)
        QCOMPARE(p.graduations[k].position, k + 0.5);

    // Table 7 alone: its games, on an axis of the three days it was played.
    const Progression seule = calculer(lea.lignes, 7);
    QCOMPARE(seule.series.size(), 1);
    QCOMPARE(seule.lignes.size(), 1);
    QCOMPARE(seule.jours, 3);
    QCOMPARE(positions(seule.series[0]), (QList<double>{0.5, 1.5, 2.5}));
    QCOMPARE(textes(seule.graduations), (QStringList{"05/03/2008", "06/03/2008", "08/03/2008"}));

    QCOMPARE(p.lignes.size(), 3);
    const LigneTable &t3 = p.lignes[0];
    QCOMPARE(t3.table, 3);
    QCOMPARE(t3.parties, 2);
    QCOMPARE(t3.meilleur, 61);
    QCOMPARE(t3.dernier, 61);
    QCOMPARE(t3.tempsMoyen, (400 + 89) / 2.0);
    const LigneTable &t7 = p.lignes[1];
    QCOMPARE(t7.parties, 3);
    QCOMPARE(t7.meilleur, 100);
    QCOMPARE(t7.dernier, 92);
    QCOMPARE(t7.tempsMoyen, (150 + 62 + 1010) / 3.0);
    const LigneTable &t9 = p.lignes[2];
    QCOMPARE(t9.parties, 1);
    QCOMPARE(t9.meilleur, 88);
    QCOMPARE(t9.tempsMoyen, 75.0);

    // Only negative scores: the best is negative too, as stored.
    const Progression n = calculer({QStringLiteral(" 5     2   -30    400   01/02/2009"),
                                    QStringLiteral(" 5     1   -40    500   01/02/2009")});
    QCOMPARE(n.lignes.size(), 1);
    QCOMPARE(n.lignes[0].meilleur, -30);
    QCOMPARE(n.lignes[0].dernier, -40);
}

void TestProgression::graduations_data()
{
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QStringList>("dates");

    const QDate rentree(2021, 9, 1);
    QStringList huitJours, neufJours, douzeJours, uneAnnee;
    for (int i = 0; i < 8; ++i)
        huitJours << partieDu(rentree.addDays(i));
    for (int i = 0; i < 9; ++i)
        neufJours << partieDu(rentree.addDays(i));
    for (int i = 0; i < 12; ++i)
        douzeJours << partieDu(rentree.addDays(i));
    for (int i = 0; i < 365; ++i)
        uneAnnee << partieDu(rentree.addDays(i)) << partieDu(rentree.addDays(i));

    QTest::newRow("one day, several games: one date")
        << QStringList{partieDu(rentree), partieDu(rentree), partieDu(rentree)} << QStringList{"01/09/2021"};
    QTest::newRow("two days months apart: the gap takes no room")
        << QStringList{partieDu(rentree), partieDu(rentree.addMonths(3))} << QStringList{"01/09/2021", "01/12/2021"};
    QTest::newRow("eight days: every one")
        << huitJours << QStringList{"01/09/2021", "02/09/2021", "03/09/2021", "04/09/2021", "05/09/2021",
                                    "06/09/2021", "07/09/2021", "08/09/2021"};
    QTest::newRow("nine days: every other one")
        << neufJours << QStringList{"01/09/2021", "03/09/2021", "05/09/2021", "07/09/2021", "09/09/2021"};
    QTest::newRow("twelve days: every other one, the last left out")
        << douzeJours << QStringList{"01/09/2021", "03/09/2021", "05/09/2021", "07/09/2021", "09/09/2021",
                                     "11/09/2021"};
    QTest::newRow("a year of days: eight, every 52 days")
        << uneAnnee << QStringList{"01/09/2021", "23/10/2021", "14/12/2021", "04/02/2022", "28/03/2022",
                                   "19/05/2022", "10/07/2022", "31/08/2022"};
}

void TestProgression::graduations()
{
    // Guards the date axis: one date per day played and never the same day
    // twice, at most eight and evenly spaced so that none runs into another,
    // each under the middle of its day.
    QFETCH(QStringList, lignes);
    const Progression p = calculer(lignes);
    QTEST(textes(p.graduations), "dates");
    for (const Graduation &g : p.graduations) {
        QCOMPARE(g.position - std::floor(g.position), 0.5);
        QVERIFY(g.position < p.jours);
    }
}

void TestProgression::fenetreSurLeFichier()
{
    FenetrePrincipaleDouble principale;
    principale.setEleveAffiche(QStringLiteral("Lea"));
    principale.setClasse(QStringLiteral("CM1"));
    frmProgression fenetre(principale);
    fenetre.afficher();
    QWidget *w = fenetre.widget();
    QVERIFY(w);
    QVERIFY(!principale.active);
    QVERIFY(w->isEnabled());
    QCOMPARE(w->windowTitle(), QStringLiteral("Progression de Lea     CM1"));

    QCOMPARE(fenetre.texteTables(), QStringLiteral(" 3       2      61      61   245 s\n"
                                                   " 7       3     100      92   407 s\n"
                                                   " 9       1      88      88    75 s"));
    QVERIFY(!fenetre.messageVideAffiche());
    QVERIFY(fenetre.graphiqueAffiche());

    const QList<QAbstractSeries *> series = seriesDuGraphique(w);
    QCOMPARE(noms(series), (QStringList{QStringLiteral("Bravo (90)"), QStringLiteral("Table de 3"),
                                       QStringLiteral("Table de 7"), QStringLiteral("Table de 9"),
                                       QStringLiteral("Bilan négatif (compté 0)")}));
    auto *seuil = qobject_cast<QLineSeries *>(series[0]);
    QVERIFY(seuil);
    QCOMPARE(seuil->count(), 2);
    QCOMPARE(seuil->at(0).y(), 90.0);
    QCOMPARE(seuil->at(1).y(), 90.0);
    auto *table7 = qobject_cast<QLineSeries *>(series[2]);
    QVERIFY(table7);
    QCOMPARE(table7->count(), 3);
    QCOMPARE(table7->at(1).y(), 100.0);
    QCOMPARE(table7->at(1).x(), 1.5);
    // Distinct colours for the tables.
    QVERIFY(series[1]->property("color") != series[2]->property("color"));
    QVERIFY(series[2]->property("color") != series[3]->property("color"));
    auto *marques = qobject_cast<QScatterSeries *>(series[4]);
    QVERIFY(marques);
    QCOMPARE(marques->count(), 1);
    QCOMPARE(marques->at(0).y(), 0.0);

    // Drawn whole: points at 100 and at 0 inside the plot, the legend's
    // longest name and the last date within the chart.
    QChart *graphique = graphiqueDe(w);
    auto *axeBilan = qobject_cast<QValueAxis *>(graphique->axes(Qt::Vertical).value(0));
    QVERIFY(axeBilan);
    QVERIFY(axeBilan->min() < 0 && axeBilan->max() > 100);
    auto *axeDates = qobject_cast<QCategoryAxis *>(graphique->axes(Qt::Horizontal).value(0));
    QVERIFY(axeDates);
    QCOMPARE(axeDates->categoriesLabels(), (QStringList{"05/03/2008", "06/03/2008", "07/03/2008", "08/03/2008",
                                                         "09/03/2008"}));
    w->grab(); // lays the chart out
    const QFontMetricsF legende(graphique->legend()->font());
    QVERIFY(graphique->legend()->geometry().width()
            > legende.horizontalAdvance(QStringLiteral("Bilan négatif (compté 0)")));
    const QPointF dernier = graphique->mapToPosition(QPointF(4.5, 0));
    const QFontMetricsF dates(axeDates->labelsFont());
    QVERIFY(dernier.x() + dates.horizontalAdvance(QStringLiteral("09/03/2008")) / 2 < graphique->size().width());

    w->grab().save(QStringLiteral(TABULO_CAPTURES "/progression.png"));
    QCOMPARE(defautsDeDisposition(w).join(u';'), QString());

    // Esc is Fermer: the main window comes back.
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(!fenetre.estOuverte());
    QVERIFY(principale.active);

    // Reopened after one more game: the window reads the file again.
    QFile fichier(QStringLiteral("Lea.txt"));
    QVERIFY(fichier.open(QIODevice::Append));
    fichier.write(" 2    20   100     40   10/03/2008\r\n\r\n");
    fichier.close();
    fenetre.afficher();
    QCOMPARE(fenetre.progression().series.size(), 4);
    QVERIFY(fenetre.texteTables().startsWith(QStringLiteral(" 2       1     100     100    40 s\n")));
    QCOMPARE(fenetre.widget()->findChild<QComboBox *>(QStringLiteral("cboTables"))->count(), 5);
    auto *fermer = fenetre.widget()->findChild<QPushButton *>(QStringLiteral("cmdFermer"));
    QVERIFY(fermer);
    QTest::mouseClick(fermer, Qt::LeftButton);
    QVERIFY(!fenetre.estOuverte());
    QVERIFY(principale.active);
}

void TestProgression::uneTableALaFois()
{
    // Guards the teacher's choice of one table: the chart redrawn with that
    // table alone on its own days, the rows of every table kept, and back.
    FenetrePrincipaleDouble principale;
    principale.setEleveAffiche(QStringLiteral("Lea"));
    frmProgression fenetre(principale);
    fenetre.afficher();
    auto *choix = fenetre.widget()->findChild<QComboBox *>(QStringLiteral("cboTables"));
    QVERIFY(choix);
    QStringList entrees;
    for (int i = 0; i < choix->count(); ++i)
        entrees << choix->itemText(i);
    QCOMPARE(entrees, (QStringList{"Toutes", "Table de 3", "Table de 7", "Table de 9"}));
    const QString lignes = fenetre.texteTables();

    choix->setFocus();
    QTest::keyClick(choix, Qt::Key_Down);
    QTest::keyClick(choix, Qt::Key_Down);
    QCOMPARE(choix->currentText(), QStringLiteral("Table de 7"));
    QCOMPARE(noms(seriesDuGraphique(fenetre.widget())), (QStringList{"Bravo (90)", "Table de 7"}));
    QCOMPARE(fenetre.progression().jours, 3);
    auto *axeDates = qobject_cast<QCategoryAxis *>(graphiqueDe(fenetre.widget())->axes(Qt::Horizontal).value(0));
    QVERIFY(axeDates);
    QCOMPARE(axeDates->categoriesLabels(), (QStringList{"05/03/2008", "06/03/2008", "08/03/2008"}));
    QCOMPARE(fenetre.texteTables(), lignes);
    fenetre.widget()->grab().save(QStringLiteral(TABULO_CAPTURES "/progression-table7.png"));

    fenetre.cboTables_Click(0);
    QCOMPARE(choix->currentText(), QStringLiteral("Toutes"));
    QCOMPARE(seriesDuGraphique(fenetre.widget()).size(), 5);
    QCOMPARE(fenetre.progression().jours, 5);
    fenetre.cmdFermer_Click();

    // Reopened, the window shows every table again.
    fenetre.afficher();
    QCOMPARE(fenetre.widget()->findChild<QComboBox *>(QStringLiteral("cboTables"))->currentText(),
             QStringLiteral("Toutes"));
    fenetre.cmdFermer_Click();
}

void TestProgression::huitTablesEntieres()
{
    // Guards the chart of a child who played every table: ten legend
    // entries, each name whole and all of them inside the chart.
    QStringList lignes;
    const QDate debut(2021, 9, 1);
    for (int jour = 0; jour < 12; ++jour) {
        for (int t = 2; t <= 9; ++t)
            lignes << QStringLiteral(" %1    %2    %3    100   ").arg(t).arg(10 + t).arg(jour == 3 && t == 4 ? -5 : 40 + 5 * t)
                          + debut.addDays(jour * 2).toString(QStringLiteral("dd/MM/yyyy"))
                   << QString();
    }
    QFile fichier(QStringLiteral("Tom.txt"));
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    fichier.write(lignes.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    fichier.close();

    FenetrePrincipaleDouble principale;
    principale.setEleveAffiche(QStringLiteral("Tom"));
    frmProgression fenetre(principale);
    fenetre.afficher();
    QCOMPARE(fenetre.progression().series.size(), 8);
    QChart *graphique = graphiqueDe(fenetre.widget());
    QVERIFY(graphique);
    QCOMPARE(graphique->series().size(), 10);
    fenetre.widget()->grab();
    const QRectF legende = graphique->legend()->geometry();
    const QFontMetricsF mesure(graphique->legend()->font());
    QVERIFY(legende.width() > mesure.horizontalAdvance(QStringLiteral("Bilan négatif (compté 0)")));
    QVERIFY(legende.height() > 10 * mesure.height());
    QVERIFY(QRectF(QPointF(), graphique->size()).contains(legende));
    // The score's labels whole, one above the other: none cut to "...".
    for (QAbstractAxis *axe : graphique->axes(Qt::Vertical)) {
        const auto *bilan = qobject_cast<QValueAxis *>(axe);
        QVERIFY(bilan);
        const double etiquettes = (bilan->max() - bilan->min()) / bilan->tickInterval();
        QVERIFY2(graphique->plotArea().height() / etiquettes >= 1.5 * QFontMetricsF(bilan->labelsFont()).height(),
                 qPrintable(QStringLiteral("%1 labels in %2 px").arg(etiquettes).arg(graphique->plotArea().height())));
    }
    fenetre.widget()->grab().save(QStringLiteral(TABULO_CAPTURES "/progression-huit-tables.png"));
    fenetre.cmdFermer_Click();
}

namespace {

ReponseFait repondu(int B, int A, bool juste, bool premiere, std::int32_t ms)
{
    return ReponseFait{{5, 3, 2008}, {B, A}, juste ? B * A : B * A + 1, juste, premiere, ms};
}

// The cell's pixels, by colour.
QMap<QRgb, int> pixels(const QImage &image, const QRect &place)
{
    QMap<QRgb, int> compte;
    for (int y = place.top() + 2; y < place.bottom() - 1; ++y) {
        for (int x = place.left() + 2; x < place.right() - 1; ++x)
            ++compte[image.pixel(x, y)];
    }
    return compte;
}

} // namespace

void TestProgression::carteDesFaits()
{
    // Guards the child's map: each fact's level drawn in its colour, a fact
    // never asked neutral and hatched, the counts in the cell's tooltip; and
    // the map of a child whose only games were practice games, which store
    // no result.
    std::vector<ReponseFait> reponses;
    for (int i = 0; i < 3; ++i) {
        reponses.push_back(repondu(7, 8, false, true, 3000));
        reponses.push_back(repondu(7, 8, true, false, 6000));
        reponses.push_back(repondu(9, 9, true, true, 7000));
    }
    for (int i = 0; i < 5; ++i)
        reponses.push_back(repondu(2, 3, true, true, 1500));
    for (int i = 0; i < 2; ++i)
        reponses.push_back(repondu(6, 4, true, true, 1500));

    for (const QString &eleve : {QStringLiteral("Lea"), QStringLiteral("Emma")}) {
        QVERIFY(fichiers::ajouterFaits(fichiers::fichierFaits(eleve), reponses));
        FenetrePrincipaleDouble principale;
        principale.setEleveAffiche(eleve);
        frmProgression fenetre(principale);
        fenetre.afficher();
        QCOMPARE(fenetre.messageVideAffiche(), eleve == QStringLiteral("Emma"));
        CarteEleve *carte = fenetre.carte();
        QVERIFY(carte);
        QCOMPARE(carte->infobulle(7, 8), QStringLiteral("8 × 7 = 56 : à travailler\nDemandé 3 fois, raté 3 fois."));
        QCOMPARE(carte->infobulle(2, 3), QStringLiteral("3 × 2 = 6 : su\nDemandé 5 fois, jamais raté."));
        QCOMPARE(carte->infobulle(4, 5), QStringLiteral("5 × 4 = 20 : jamais demandé"));

        const QImage image = carte->grab().toImage();
        const struct
        {
            int B, A;
            NiveauFait niveau;
        } cases[] = {{7, 8, NiveauFait::ATravailler}, {9, 9, NiveauFait::EnCours}, {6, 4, NiveauFait::PresqueSu},
                     {2, 3, NiveauFait::Su}};
        for (const auto &c : cases) {
            const QMap<QRgb, int> vus = pixels(image, carte->placeCase(c.B, c.A));
            QVERIFY2(vus.size() == 1 && vus.firstKey() == CarteEleve::couleur(c.niveau).rgb(),
                     qPrintable(QStringLiteral("%1 × %2").arg(c.A).arg(c.B)));
        }
        // No game asks 10 × B: the grid ends with the column of 9, with no
        // room left for an empty tenth.
        const QRect derniere = carte->placeCase(premiereTable, dernierNombreJoue);
        QVERIFY2(derniere.right() + derniere.width() >= carte->width(), qPrintable(QString::number(derniere.right())));
        // Never asked: white, crossed by the hatching.
        const QMap<QRgb, int> neutre = pixels(image, carte->placeCase(4, 5));
        QCOMPARE(neutre.size(), 2);
        QVERIFY(neutre.contains(QColor(Qt::white).rgb()));

        // The tooltip a pointer resting on a cell brings.
        const QPoint centre = carte->placeCase(7, 8).center();
        QHelpEvent aide(QEvent::ToolTip, centre, carte->mapToGlobal(centre));
        QApplication::sendEvent(carte, &aide);
        QTRY_COMPARE(QToolTip::text(), carte->infobulle(7, 8));
        QToolTip::hideText();

        if (eleve == QStringLiteral("Lea"))
            fenetre.widget()->grab().save(QStringLiteral(TABULO_CAPTURES "/progression-carte.png"));
        QCOMPARE(defautsDeDisposition(fenetre.widget(), {QStringLiteral("graProgression/lblAucunePartie")}).join(u';'),
                 QString());
        fenetre.cmdFermer_Click();
    }
}

void TestProgression::couleursDeLaCarteLisiblesSansLesTeintes()
{
    // Guards the colour-blind reading of the map: from "À travailler" to
    // "Su" every step is clearly lighter than the one before, so the order
    // reads in grey alone (contrast ratio of at least 1.5 between steps).
    const auto luminance = [](const QColor &c) {
        const auto lineaire = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lineaire(c.redF()) + 0.7152 * lineaire(c.greenF()) + 0.0722 * lineaire(c.blueF());
    };
    const NiveauFait ordre[] = {NiveauFait::ATravailler, NiveauFait::EnCours, NiveauFait::PresqueSu, NiveauFait::Su};
    for (std::size_t i = 1; i < std::size(ordre); ++i) {
        const double sombre = luminance(CarteEleve::couleur(ordre[i - 1]));
        const double clair = luminance(CarteEleve::couleur(ordre[i]));
        QVERIFY2((clair + 0.05) / (sombre + 0.05) >= 1.5, qPrintable(CarteEleve::nom(ordre[i])));
    }
    QCOMPARE(CarteEleve::nom(NiveauFait::JamaisDemande), QStringLiteral("Jamais demandé"));
}

void TestProgression::fenetreSansFichier()
{
    // Not chosen, unknown, a name the file layer refuses ("ELEVESCM1" would
    // chart a register), and a file holding no whole record.
    QVERIFY(QFile::copy(QStringLiteral("Lea.txt"), QStringLiteral("ELEVESCM1.txt")));
    QFile vide(QStringLiteral("Vide.txt"));
    QVERIFY(vide.open(QIODevice::WriteOnly));
    vide.write("\r\n\r\nrien\r\n");
    vide.close();

    for (const QString &eleve : {QString(), QStringLiteral("Inconnu"), QStringLiteral("ELEVESCM1"),
                                 QStringLiteral("Vide")}) {
        FenetrePrincipaleDouble principale;
        principale.setEleveAffiche(eleve);
        frmProgression fenetre(principale);
        fenetre.afficher();
        QVERIFY2(fenetre.messageVideAffiche(), qPrintable(eleve));
        QVERIFY(fenetre.texteTables().isEmpty());
        QVERIFY(fenetre.progression().series.isEmpty());
        // The empty chart: axes and the reward line, no table.
        QVERIFY(fenetre.graphiqueAffiche());
        QCOMPARE(noms(seriesDuGraphique(fenetre.widget())), QStringList{QStringLiteral("Bravo (90)")});
        auto *message = fenetre.widget()->findChild<QLabel *>(QStringLiteral("lblAucunePartie"));
        QVERIFY(message);
        QCOMPARE(message->text(), QStringLiteral("Aucune partie enregistrée."));
        if (eleve.isEmpty())
            fenetre.widget()->grab().save(QStringLiteral(TABULO_CAPTURES "/progression-vide.png"));
        // The message lies over the empty chart on purpose.
        QCOMPARE(defautsDeDisposition(fenetre.widget(), {QStringLiteral("graProgression/lblAucunePartie")}).join(u';'),
                 QString());
        fenetre.cmdFermer_Click();
        QVERIFY(principale.active);
    }
}


QTEST_MAIN(TestProgression)
#include "tst_progression.moc"
