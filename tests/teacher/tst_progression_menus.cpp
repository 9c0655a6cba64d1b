// SPDX-License-Identifier: GPL-3.0-or-later
// Guards the entries added to the real main window's "&Elèves" menu: the
// progress entry is on exactly when L is, the export and archive entries
// exactly when ST is, through the game, the password and the teacher
// operations; opening the progress window switches no entry; the export
// locks like the printed reports and writes the class's file; the archive
// takes the year's results away and the next game starts afresh.

#include "BancTabulo4.h"
#include "EssaisEnseignant.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>

class TestProgressionMenus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void entreesSuiventLEtST();
    void effacerPendantUnePartie();
};


using namespace tabulo;
using namespace tabulo::essais;
using enum EntreeEnseignant;

namespace {

struct Banc : BancTabulo4
{
    Banc()
        : BancTabulo4({.imprimante = std::make_unique<ImprimanteDouble>()})
    {
    }

    void motDePasse(const QString &tape)
    {
        entree("mnuMotDePasse")->trigger();
        QVERIFY(validerMotDePasse(tape));
    }

    // The two entries follow their models, whatever the last event was.
    void verifierSuivi(const char *apres)
    {
        const Tabulo4 &f = *fenetre;
        QVERIFY2(f.entreeActive(ProgressionElevChoisi) == f.entreeActive(LectResultElevChoisi), apres);
        QVERIFY2(f.entreeActive(ExporterResultatsClasse) == f.entreeActive(SuppResultatsEleves), apres);
        QVERIFY2(entree("mnuProgressionElevChoisi")->isEnabled() == f.entreeActive(LectResultElevChoisi), apres);
        QVERIFY2(entree("mnuExporterResultatsClasse")->isEnabled() == f.entreeActive(SuppResultatsEleves), apres);
        QVERIFY2(f.entreeActive(ArchiverResultatsClasse) == f.entreeActive(SuppResultatsEleves), apres);
        QVERIFY2(entree("mnuArchiverResultatsClasse")->isEnabled() == f.entreeActive(SuppResultatsEleves), apres);
        // The import like the export, the renames like the deletions.
        QVERIFY2(entree("mnuImporterListeEleves")->isEnabled() == f.entreeActive(SuppResultatsEleves), apres);
        QVERIFY2(entree("mnuRenommerClasse")->isEnabled() == f.entreeActive(SuppResultatsEleves), apres);
        QVERIFY2(entree("mnuRenommerEleve")->isEnabled() == f.entreeActive(SupResultElevChoisi), apres);
    }

    void jouerUnePartie()
    {
        QTest::mouseClick(fenetre->findChild<QPushButton *>(QStringLiteral("cmdJouer")), Qt::LeftButton);
        for (int i = 0; i < 20; ++i) {
            QTest::mouseClick(fenetre->findChild<QPushButton *>(QStringLiteral("cmdNombre1")), Qt::LeftButton);
            for (int t = 0; t < 4; ++t)
                fenetre->Rayon_Timer();
        }
    }

    QString etats() const
    {
        QString s;
        for (EntreeEnseignant e : entreesEnseignant)
            s += fenetre->entreeActive(e) ? u'1' : u'0';
        return s;
    }
};

} // namespace

void TestProgressionMenus::initTestCase()
{
    isolerReglages();
}

void TestProgressionMenus::entreesSuiventLEtST()
{
    const DossierDeTravail dossier;
    QVERIFY(QFile::copy(QStringLiteral(FIXTURES_ENSEIGNANT "/progression/Lea.txt"), QStringLiteral("Lea.txt")));
    QVERIFY(ecrireOctets(QStringLiteral("ELEVESCM1.txt"), "Lea\r\n"));
    QVERIFY(ecrireOctets(QStringLiteral("DEFAUT.txt"), "CM1\r\nLea\r\n"));

    Banc b;
    Tabulo4 &f = *b.fenetre;
    b.verifierSuivi("opening");
    f.setEntreeActive(LectResultElevChoisi, true);
    b.verifierSuivi("L set on by a teacher handler");

    // A game: cmdJouer switches L off, its end on again.
    auto *liste = f.findChild<QListWidget *>(QStringLiteral("ListeTables"));
    QVERIFY(liste && liste->isEnabled());
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(5)).center());
    QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("cmdJouer")), Qt::LeftButton);
    QVERIFY(!f.entreeActive(LectResultElevChoisi));
    b.verifierSuivi("cmdJouer");
    for (int i = 0; i < 20; ++i) {
        QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("cmdNombre1")), Qt::LeftButton);
        for (int t = 0; t < 4; ++t)
            f.Rayon_Timer();
    }
    QVERIFY(f.entreeActive(LectResultElevChoisi));
    b.verifierSuivi("end of a game");

    // The progress window shows the game just played and switches nothing.
    const QString avant = b.etats();
    b.entree("mnuProgressionElevChoisi")->trigger();
    QWidget *progression = fenetreVisible(QStringLiteral("frmProgression"));
    QVERIFY(progression);
    QVERIFY(!f.isEnabled());
    QCOMPARE(progression->windowTitle(), QStringLiteral("Progression de Lea     CM1"));
    QCOMPARE(b.etats(), avant);
    QTest::keyClick(progression, Qt::Key_Escape);
    QVERIFY(!fenetreVisible(QStringLiteral("frmProgression")));
    QVERIFY(f.isEnabled());

    b.motDePasse(QStringLiteral("TK58WHMD"));
    QCOMPARE(b.etats(), QStringLiteral("11111111"));
    b.verifierSuivi("right password");
    QVERIFY(f.entreeActive(ExporterResultatsClasse));

    // The export locks like the printed reports: all but L.
    b.entree("mnuExporterResultatsClasse")->trigger();
    QCOMPARE(b.etats(), QStringLiteral("10000000"));
    b.verifierSuivi("export");
    QCOMPARE(b.boites.messages.size(), 1);
    QCOMPARE(b.boites.messages[0].style, StyleMessage::Avis);
    const QByteArray csv = octetsDe(QStringLiteral("Résultats CM1.csv"));
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    // The six records of the fixture and the game just played, dated by the clock double.
    QCOMPARE(csv.count("\r\nLea;"), 7);
    QVERIFY(csv.endsWith("\r\nLea;7;20;100;0;13/12/2026\r\n"));

    // The archive locks like the export; Lea's files go into the school
    // year's folder, her name stays, and her next game is her only one.
    const QByteArray resultats = octetsDe(QStringLiteral("Lea.txt"));
    b.motDePasse(QStringLiteral("TK58WHMD"));
    b.boites.messages.clear();
    b.entree("mnuArchiverResultatsClasse")->trigger();
    QCOMPARE(b.etats(), QStringLiteral("00000000"));
    b.verifierSuivi("archive");
    QCOMPARE(b.boites.messages.size(), 2);
    QCOMPARE(b.boites.messages[0].style, StyleMessage::Confirmation);
    QCOMPARE(b.boites.messages[1].style, StyleMessage::Avis);
    // Games of 2008 and of today: the folder names both school years.
    QVERIFY(b.boites.messages[0].invite.contains(QStringLiteral("de 2007-2008 à 2026-2027")));
    QCOMPARE(octetsDe(QStringLiteral("Archives/CM1 2007-2027/Lea.txt")), resultats);
    QVERIFY(QFileInfo::exists(QStringLiteral("Archives/CM1 2007-2027/Lea.faits.txt")));
    QVERIFY(!QFileInfo::exists(QStringLiteral("Lea.txt")));
    QCOMPARE(octetsDe(QStringLiteral("ELEVESCM1.txt")), QByteArray("Lea\r\n"));
    b.jouerUnePartie();
    QCOMPARE(octetsDe(QStringLiteral("Lea.txt")), QByteArray(" 7    20   100     0   13/12/2026\r\n\r\n"));
    QVERIFY(f.entreeActive(LectResultElevChoisi));

    b.motDePasse(QStringLiteral("TK58WHMD"));
    b.motDePasse(QStringLiteral("faux"));
    b.verifierSuivi("wrong password");
    QVERIFY(!f.entreeActive(ExporterResultatsClasse));

    b.motDePasse(QStringLiteral("TK58WHMD"));
    b.boites.reponses = {ReponseMessage::Annuler};
    b.entree("mnuSupResultElevChoisi")->trigger();
    QCOMPARE(b.etats(), QStringLiteral("00000000"));
    b.verifierSuivi("student deletion, cancelled");
}

void TestProgressionMenus::effacerPendantUnePartie()
{
    // The player's deletion, or their class's, waits for the game's end,
    // which would write their results file again for a name no register
    // lists; so does their rename.
    const DossierDeTravail dossier;
    QVERIFY(ecrireOctets(QStringLiteral("CLASSES.txt"), "CM1\r\n"));
    QVERIFY(ecrireOctets(QStringLiteral("ELEVESCM1.txt"), "Lea\r\n"));
    QVERIFY(ecrireOctets(QStringLiteral("DEFAUT.txt"), "CM1\r\nLea\r\n"));
    Banc b;
    Tabulo4 &f = *b.fenetre;
    auto *liste = f.findChild<QListWidget *>(QStringLiteral("ListeTables"));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(5)).center());
    QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("cmdJouer")), Qt::LeftButton);
    const auto avant = dossier.contenu();
    for (const char *entree : {"mnuSupResultElevChoisi", "mnuSuppResultatsEleves", "mnuRenommerEleve"}) {
        b.motDePasse(QStringLiteral("TK58WHMD"));
        b.boites.messages.clear();
        b.boites.reponses = {ReponseMessage::OK};
        b.entree(entree)->trigger();
        QCOMPARE(b.boites.messages.size(), 1);
        QCOMPARE(b.boites.messages[0].style, StyleMessage::Erreur);
        QVERIFY2(b.boites.messages[0].invite.contains(QStringLiteral("partie")), entree);
        QCOMPARE(dossier.contenu(), avant);
        QVERIFY(!fenetreVisible(QStringLiteral("frmRenommer")));
    }
    for (int i = 0; i < 20; ++i) {
        QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("cmdNombre1")), Qt::LeftButton);
        for (int t = 0; t < 4; ++t)
            f.Rayon_Timer();
    }
    QVERIFY(QFileInfo::exists(QStringLiteral("Lea.txt")));
    QCOMPARE(octetsDe(QStringLiteral("ELEVESCM1.txt")), QByteArray("Lea\r\n"));
}

QTEST_MAIN(TestProgressionMenus)
#include "tst_progression_menus.moc"
