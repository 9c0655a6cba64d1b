// Guards the printing entries of the real main window: each runs its report
// with the table of the entry used and the student dialog's NomElève, after
// locking the teacher entries.

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// moc reads included headers and stops at accented enumerators.
#ifndef Q_MOC_RUN
#include "Doubles.h"
#include "FichiersDonnees.h"
#include "Tabulo4.h"
#endif

class TestImpressionMenus : public QObject
{
    Q_OBJECT

private slots:
    void entreeLanceSonRapport_data();
    void entreeLanceSonRapport();
};

#ifndef Q_MOC_RUN

using namespace tabulo;
using namespace tabulo::essais;

void TestImpressionMenus::entreeLanceSonRapport_data()
{
    QTest::addColumn<QString>("entrée");
    QTest::addColumn<QString>("ligneAttendue");
    QTest::newRow("mnuImpRésultElèvChoisi")
        << QStringLiteral("mnuImpRésultElèvChoisi") << QStringLiteral("Résultats de Zoé");
    QTest::newRow("mnuImpTable2") << QStringLiteral("mnuImpTable2") << QStringLiteral("Table de multiplication de 2");
    QTest::newRow("mnuImpTable9") << QStringLiteral("mnuImpTable9") << QStringLiteral("Table de multiplication de 9");
}

void TestImpressionMenus::entreeLanceSonRapport()
{
    QFETCH(QString, entrée);
    QFETCH(QString, ligneAttendue);
    QTemporaryDir dossier;
    const QString ancienDossier = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dossier.path()));
    const QString record9 = QStringLiteral(" 9    18    88     75   02/01/2008");
    QVERIFY(fichiers::réécrire(fichiers::registreÉlèves(QStringLiteral("5A")), {QStringLiteral("Zoé")}));
    QVERIFY(fichiers::ajouterEnregistrement(fichiers::fichierRésultats(QStringLiteral("Zoé")), record9));

    BoîtesMessageDouble boîtes;
    SonsDouble sons;
    auto imprimante = std::make_unique<ImprimanteDouble>();
    ImprimanteDouble &papier = *imprimante;
    Tabulo4 fenêtre(PériphériquesTabulo4{boîtes, sons, std::make_unique<HasardFixe>(), std::make_unique<DateFixe>(),
                                         {}, std::move(imprimante)});
    fenêtre.setClasse(QStringLiteral("5A"));
    fenêtre.setNomElève(QStringLiteral("Zoé"));
    fenêtre.setÉlèveAffiché(QStringLiteral("Zoé"));
    for (EntréeEnseignant e : {EntréeEnseignant::ImpRésultElèvChoisi, EntréeEnseignant::ImpRésultatsElèves,
                               EntréeEnseignant::RésultatsElèves, EntréeEnseignant::SupRésultElevChoisi,
                               EntréeEnseignant::SuppRésultatsElèves, EntréeEnseignant::EleveDefaut,
                               EntréeEnseignant::EnleverEleveDefaut})
        fenêtre.setEntréeActive(e, true);

    QAction *action = fenêtre.findChild<QAction *>(entrée);
    QVERIFY(action);
    action->trigger();

    QVERIFY2(papier.lignes().contains(ligneAttendue), qPrintable(papier.appels.join(u'|')));
    QCOMPARE(papier.appels.last(), QStringLiteral("fin"));
    QCOMPARE(papier.lignes().contains(record9), entrée != QLatin1String("mnuImpTable2"));
    QCOMPARE(boîtes.messages.first().invite, QStringLiteral("L'imprimante est-elle prête ?"));
    for (EntréeEnseignant e : {EntréeEnseignant::ImpRésultElèvChoisi, EntréeEnseignant::ImpRésultatsElèves,
                               EntréeEnseignant::RésultatsElèves, EntréeEnseignant::SupRésultElevChoisi,
                               EntréeEnseignant::SuppRésultatsElèves, EntréeEnseignant::EleveDefaut,
                               EntréeEnseignant::EnleverEleveDefaut})
        QVERIFY(!fenêtre.entréeActive(e));
    QVERIFY(QDir::setCurrent(ancienDossier));
}

#endif

QTEST_MAIN(TestImpressionMenus)
#include "tst_impression_menus.moc"
