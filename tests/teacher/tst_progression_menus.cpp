// Guards the two entries added to the real main window's "&Elèves" menu: the
// progress entry is on exactly when L is, the export entry exactly when ST
// is, through the game, the password and the teacher operations; opening the
// progress window switches no entry; the export locks like the printed
// reports and writes the class's file.

#ifndef Q_MOC_RUN
#include "BancTabulo4.h"
#endif

#include <QAction>
#include <QListWidget>
#include <QPushButton>

class TestProgressionMenus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void entreesSuiventLEtST();
};

#ifndef Q_MOC_RUN

using namespace tabulo;
using namespace tabulo::essais;
using enum EntréeEnseignant;

namespace {

struct Banc : BancTabulo4
{
    Banc()
        : BancTabulo4(std::make_unique<ImprimanteDouble>())
    {
    }

    void motDePasse(const QString &tapé)
    {
        entrée("mnuMotDePasse")->trigger();
        QVERIFY(validerMotDePasse(tapé));
    }

    // The two entries follow their models, whatever the last event was.
    void vérifierSuivi(const char *après)
    {
        const Tabulo4 &f = *fenêtre;
        QVERIFY2(f.entréeActive(ProgressionElèvChoisi) == f.entréeActive(LectRésultElèvChoisi), après);
        QVERIFY2(f.entréeActive(ExporterRésultatsClasse) == f.entréeActive(SuppRésultatsElèves), après);
        QVERIFY2(entrée("mnuProgressionElèvChoisi")->isEnabled() == f.entréeActive(LectRésultElèvChoisi), après);
        QVERIFY2(entrée("mnuExporterRésultatsClasse")->isEnabled() == f.entréeActive(SuppRésultatsElèves), après);
    }

    QString états() const
    {
        QString s;
        for (EntréeEnseignant e : entréesEnseignant)
            s += fenêtre->entréeActive(e) ? u'1' : u'0';
        return s;
    }
};

} // namespace

void TestProgressionMenus::initTestCase()
{
    isolerRéglages();
}

void TestProgressionMenus::entreesSuiventLEtST()
{
    const DossierDeTravail dossier;
    QVERIFY(QFile::copy(QStringLiteral(FIXTURES_ENSEIGNANT "/progression/Lea.txt"), QStringLiteral("Lea.txt")));
    QVERIFY(écrireOctets(QStringLiteral("ELEVESCM1.txt"), "Lea\r\n"));
    QVERIFY(écrireOctets(QStringLiteral("DEFAUT.txt"), "CM1\r\nLea\r\n"));

    Banc b;
    Tabulo4 &f = *b.fenêtre;
    b.vérifierSuivi("opening");
    f.setEntréeActive(LectRésultElèvChoisi, true);
    b.vérifierSuivi("L set on by a teacher handler");

    // A game: cmdJouer switches L off, its end on again.
    auto *liste = f.findChild<QListWidget *>(QStringLiteral("ListeTables"));
    QVERIFY(liste && liste->isEnabled());
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(5)).center());
    QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("cmdJouer")), Qt::LeftButton);
    QVERIFY(!f.entréeActive(LectRésultElèvChoisi));
    b.vérifierSuivi("cmdJouer");
    for (int i = 0; i < 20; ++i) {
        QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("cmdNombre1")), Qt::LeftButton);
        for (int t = 0; t < 4; ++t)
            f.Rayon_Timer();
    }
    QVERIFY(f.entréeActive(LectRésultElèvChoisi));
    b.vérifierSuivi("end of a game");

    // The progress window shows the game just played and switches nothing.
    const QString avant = b.états();
    b.entrée("mnuProgressionElèvChoisi")->trigger();
    QWidget *progression = fenêtreVisible(QStringLiteral("frmProgression"));
    QVERIFY(progression);
    QVERIFY(!f.isEnabled());
    QCOMPARE(progression->windowTitle(), QStringLiteral("Progression de Lea     CM1"));
    QCOMPARE(b.états(), avant);
    QTest::keyClick(progression, Qt::Key_Escape);
    QVERIFY(!fenêtreVisible(QStringLiteral("frmProgression")));
    QVERIFY(f.isEnabled());

    b.motDePasse(QStringLiteral("TK58WHMD"));
    QCOMPARE(b.états(), QStringLiteral("11111111"));
    b.vérifierSuivi("right password");
    QVERIFY(f.entréeActive(ExporterRésultatsClasse));

    // The export locks like the printed reports: all but L.
    b.entrée("mnuExporterRésultatsClasse")->trigger();
    QCOMPARE(b.états(), QStringLiteral("10000000"));
    b.vérifierSuivi("export");
    QCOMPARE(b.boîtes.messages.size(), 1);
    QCOMPARE(b.boîtes.messages[0].style, StyleMessage::Avis);
    const QByteArray csv = lireOctets(QStringLiteral("Résultats CM1.csv"));
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    // The six records of the fixture and the game just played, dated by the clock double.
    QCOMPARE(csv.count("\r\nLea;"), 7);
    QVERIFY(csv.endsWith("\r\nLea;7;20;100;0;13/12/2026\r\n"));

    b.motDePasse(QStringLiteral("TK58WHMD"));
    b.motDePasse(QStringLiteral("faux"));
    b.vérifierSuivi("wrong password");
    QVERIFY(!f.entréeActive(ExporterRésultatsClasse));

    b.motDePasse(QStringLiteral("TK58WHMD"));
    b.boîtes.réponses = {RéponseMessage::Annuler};
    b.entrée("mnuSupRésultElevChoisi")->trigger();
    QCOMPARE(b.états(), QStringLiteral("00000000"));
    b.vérifierSuivi("student deletion, cancelled");
}

#endif // Q_MOC_RUN

QTEST_MAIN(TestProgressionMenus)
#include "tst_progression_menus.moc"
