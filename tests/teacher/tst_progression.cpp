// Guards the progress window: spoilt lines skipped, the series and summary
// rows of a fixture file, the chart drawn from them, the empty window, and
// the main window given back. Reading a record back is tst_fichiersdonnees'.

#include <QTemporaryDir>
#include <QTest>

class TestProgression : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void seriesEtLignesDuFichier();
    void fenetreSurLeFichier();
    void fenetreSansFichier();

private:
    QTemporaryDir m_dossier;
};

#include "Doubles.h"
#include "EssaisFenetres.h"
#include "FichiersDonnees.h"
#include "Progression.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QTest>

using namespace tabulo;
using namespace tabulo::essais;
using namespace tabulo::progression;

namespace {

qint64 debut(int jour, int mois, int annee)
{
    return QDate(annee, mois, jour).startOfDay().toMSecsSinceEpoch();
}

QList<QAbstractSeries *> seriesDuGraphique(QWidget *fenetre)
{
    auto *vue = fenetre->findChild<QChartView *>();
    return vue ? vue->chart()->series() : QList<QAbstractSeries *>();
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
    const Progression p =
        calculer(QStringList{QStringLiteral("garbage")} + fichiers::lireLignes(QStringLiteral("Lea.txt")));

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

    // Each game sits on its own date, and the two games of 5 March keep
    // their order within the day.
    const auto jourDe = [](const Point &pt) { return QDateTime::fromMSecsSinceEpoch(pt.instant).date(); };
    QCOMPARE(jourDe(p.series[1].points[0]), QDate(2008, 3, 5));
    QCOMPARE(jourDe(p.series[0].points[0]), QDate(2008, 3, 5));
    QVERIFY(p.series[1].points[0].instant < p.series[0].points[0].instant);
    QCOMPARE(jourDe(p.series[1].points[1]), QDate(2008, 3, 6));
    QCOMPARE(jourDe(p.series[2].points[0]), QDate(2008, 3, 7));
    QCOMPARE(jourDe(p.series[1].points[2]), QDate(2008, 3, 8));
    QCOMPARE(jourDe(p.series[0].points[1]), QDate(2008, 3, 9));
    QCOMPARE(p.debut, debut(5, 3, 2008));
    QCOMPARE(p.fin, debut(10, 3, 2008));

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
    QCOMPARE(table7->at(1).x(), qreal(fenetre.progression().series[1].points[1].instant));
    // Distinct colours for the tables.
    QVERIFY(series[1]->property("color") != series[2]->property("color"));
    QVERIFY(series[2]->property("color") != series[3]->property("color"));
    auto *marques = qobject_cast<QScatterSeries *>(series[4]);
    QVERIFY(marques);
    QCOMPARE(marques->count(), 1);
    QCOMPARE(marques->at(0).y(), 0.0);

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
    auto *fermer = fenetre.widget()->findChild<QPushButton *>(QStringLiteral("cmdFermer"));
    QVERIFY(fermer);
    QTest::mouseClick(fermer, Qt::LeftButton);
    QVERIFY(!fenetre.estOuverte());
    QVERIFY(principale.active);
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
