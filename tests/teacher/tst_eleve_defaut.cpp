// Guards the two "&Options" entries through the real main window: the
// default student is written, replaced and removed in "DEFAUT.txt", and the
// next start of the main window chooses it (or nobody once removed).

#ifndef Q_MOC_RUN
#include "BancTabulo4.h"
#endif

#include <QListWidget>

using namespace tabulo;
using namespace tabulo::essais;
using enum EntréeEnseignant;

namespace {

struct Banc : BancTabulo4
{
    // The entry as the teacher uses it: unlocked, then clicked.
    void utiliser(EntréeEnseignant entrée, const char *nom)
    {
        fenêtre->setEntréeActive(entrée, true);
        cliquerMenu(nom);
    }

    void choisir(const QString &classe, const QString &élève)
    {
        fenêtre->setClasse(classe);
        fenêtre->setÉlèveAffiché(élève);
    }

    bool listeActive() const { return fenêtre->findChild<QListWidget *>(QStringLiteral("ListeTables"))->isEnabled(); }
};

} // namespace

class TestEleveDefaut : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { isolerRéglages(); }
    void poserRemplacerEnlever();
    void classeSeule();
};

void TestEleveDefaut::poserRemplacerEnlever()
{
    const DossierDeTravail dossier;
    const QString défaut = QStringLiteral("DEFAUT.txt");
    {
        Banc b;
        QVERIFY(b.fenêtre->classe().isEmpty());
        b.choisir(QStringLiteral("CM1"), QStringLiteral("Élève A"));
        b.utiliser(EleveDefaut, "mnuEleveDefaut");
        QCOMPARE(lireOctets(défaut), QByteArray("CM1\r\n\xC9l\xE8ve A\r\n"));

        b.choisir(QStringLiteral("CE2"), QStringLiteral("Paul"));
        b.utiliser(EleveDefaut, "mnuEleveDefaut");
        QCOMPARE(lireOctets(défaut), QByteArray("CE2\r\nPaul\r\n"));
        QVERIFY(b.boîtes.messages.isEmpty());
    }
    {
        // The next start chooses the second default.
        Banc b;
        QCOMPARE(b.fenêtre->classe(), QStringLiteral("CE2"));
        QCOMPARE(b.fenêtre->élèveAffiché(), QStringLiteral("Paul"));
        QVERIFY(b.listeActive());

        b.utiliser(EnleverEleveDefaut, "mnuEnleverEleveDefaut");
        QVERIFY(!QFile::exists(défaut));
        // Removing it again is no error.
        b.utiliser(EnleverEleveDefaut, "mnuEnleverEleveDefaut");
        QVERIFY(b.boîtes.messages.isEmpty());
    }
    Banc b;
    QVERIFY(b.fenêtre->classe().isEmpty());
    QVERIFY(b.fenêtre->élèveAffiché().isEmpty());
    QVERIFY(!b.listeActive());
}

void TestEleveDefaut::classeSeule()
{
    // Guards a default set with a class and no student (the entry is open
    // with a class alone): the next start chooses that class, and the table
    // list waits for the child's name, since no game could be stored yet.
    const DossierDeTravail dossier;
    {
        Banc b;
        b.choisir(QStringLiteral("CM1"), QString());
        b.utiliser(EleveDefaut, "mnuEleveDefaut");
        QCOMPARE(lireOctets(QStringLiteral("DEFAUT.txt")), QByteArray("CM1\r\n\r\n"));
    }
    Banc b;
    QCOMPARE(b.fenêtre->classe(), QStringLiteral("CM1"));
    QVERIFY(b.fenêtre->élèveAffiché().isEmpty());
    QVERIFY(b.fenêtre->nomElève().isEmpty());
    QVERIFY(!b.listeActive());
    // The student dialog opens on that class at once.
    b.cliquerMenu("mnuEntChoixNomElev");
    QWidget *dialogue = fenêtreVisible(QStringLiteral("frmEntChoixNomElev"));
    QVERIFY(dialogue);
    QCOMPARE(dialogue->windowTitle(), QStringLiteral("Entrée et choix des élèves     CM1"));
    QVERIFY(b.boîtes.messages.isEmpty());
}

QTEST_MAIN(TestEleveDefaut)
#include "tst_eleve_defaut.moc"
