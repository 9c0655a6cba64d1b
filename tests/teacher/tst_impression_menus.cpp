// SPDX-License-Identifier: GPL-3.0-or-later
// Guards the printing entries of the real main window: each runs its report
// with the table of the entry used and the student dialog's NomEleve, after
// locking the teacher entries.

#include <QAction>
#include <QTest>

#include "BancTabulo4.h"
#include "FichiersDonnees.h"

class TestImpressionMenus : public QObject
{
    Q_OBJECT

private slots:
    void entreeLanceSonRapport_data();
    void entreeLanceSonRapport();
};


using namespace tabulo;
using namespace tabulo::essais;

// Each row names a menu entry and a line its printout must hold: the student report is titled with
// the dialog's NomEleve, the table reports with their table number.
void TestImpressionMenus::entreeLanceSonRapport_data()
{
    QTest::addColumn<QString>("entree");
    QTest::addColumn<QString>("ligneAttendue");
    QTest::newRow("mnuImpResultElevChoisi")
        << QStringLiteral("mnuImpResultElevChoisi") << QStringLiteral("Résultats de Zoé");
    QTest::newRow("mnuImpTable2") << QStringLiteral("mnuImpTable2") << QStringLiteral("Table de multiplication de 2");
    QTest::newRow("mnuImpTable9") << QStringLiteral("mnuImpTable9") << QStringLiteral("Table de multiplication de 9");
}

void TestImpressionMenus::entreeLanceSonRapport()
{
    QFETCH(QString, entree);
    QFETCH(QString, ligneAttendue);
    const DossierDeTravail dossier;
    // A table 9 record: it must appear in Zoé's own report and in the table 9 report, but not in
    // the table 2 report, as checked below.
    const QString record9 = QStringLiteral(" 9    18    88     75   02/01/2008");
    // Class 5A's register holds Zoé alone, so the table reports have exactly one student to list.
    QVERIFY(fichiers::reecrire(fichiers::registreEleves(QStringLiteral("5A")), {QStringLiteral("Zoé")}));
    QVERIFY(fichiers::ajouterEnregistrement(fichiers::fichierResultats(QStringLiteral("Zoé")), record9));

    // The bench takes ownership of the printer double; the reference kept before the move is how
    // the test reads what was printed.
    auto imprimante = std::make_unique<ImprimanteDouble>();
    ImprimanteDouble &papier = *imprimante;
    BancTabulo4 b({.imprimante = std::move(imprimante)});
    Tabulo4 &fenetre = *b.fenetre;
    fenetre.setClasse(QStringLiteral("5A"));
    fenetre.setNomEleve(QStringLiteral("Zoé"));
    fenetre.setEleveAffiche(QStringLiteral("Zoé"));
    // Every teacher entry is switched on first, so the final loop can show that running a report
    // switches each one off.
    for (EntreeEnseignant e : {EntreeEnseignant::ImpResultElevChoisi, EntreeEnseignant::ImpResultatsEleves,
                               EntreeEnseignant::ResultatsEleves, EntreeEnseignant::SupResultElevChoisi,
                               EntreeEnseignant::SuppResultatsEleves, EntreeEnseignant::EleveDefaut,
                               EntreeEnseignant::EnleverEleveDefaut})
        fenetre.setEntreeActive(e, true);

    b.cliquerMenu(entree);

    // On failure, every call made on the printer is shown, joined with '|'.
    QVERIFY2(papier.lignes().contains(ligneAttendue), qPrintable(papier.appels.join(u'|')));
    QCOMPARE(papier.appels.last(), QStringLiteral("fin"));
    QCOMPARE(papier.lignes().contains(record9), entree != QLatin1String("mnuImpTable2"));
    // The first message box must ask whether the printer is ready.
    QCOMPARE(b.boites.messages.first().invite, QStringLiteral("L'imprimante est-elle prête ?"));
    for (EntreeEnseignant e : {EntreeEnseignant::ImpResultElevChoisi, EntreeEnseignant::ImpResultatsEleves,
                               EntreeEnseignant::ResultatsEleves, EntreeEnseignant::SupResultElevChoisi,
                               EntreeEnseignant::SuppResultatsEleves, EntreeEnseignant::EleveDefaut,
                               EntreeEnseignant::EnleverEleveDefaut})
        QVERIFY(!fenetre.entreeActive(e));
}


QTEST_MAIN(TestImpressionMenus)
#include "tst_impression_menus.moc"
