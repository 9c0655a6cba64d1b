// SPDX-License-Identifier: GPL-3.0-or-later
// Guards the two "&Options" entries through the real main window: the
// default student is written, replaced and removed in "DEFAUT.txt", and the
// next start of the main window chooses it (or nobody once removed).

#include "BancTabulo4.h"
#include "EssaisEnseignant.h"

#include <QListWidget>
#include <QPushButton>

using namespace tabulo;
using namespace tabulo::essais;
using enum EntreeEnseignant;

namespace {

struct Banc : BancTabulo4
{
    // The entry as the teacher uses it: unlocked, then clicked.
    void utiliser(EntreeEnseignant entree, const char *nom)
    {
        fenetre->setEntreeActive(entree, true);
        cliquerMenu(nom);
    }

    void choisir(const QString &classe, const QString &eleve)
    {
        fenetre->setClasse(classe);
        fenetre->setEleveAffiche(eleve);
    }

    bool listeActive() const { return fenetre->findChild<QListWidget *>(QStringLiteral("ListeTables"))->isEnabled(); }
};

} // namespace

class TestEleveDefaut : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { isolerReglages(); }
    void poserRemplacerEnlever();
    void classeSeule();
    void eleveDefautSupprime();
};

void TestEleveDefaut::poserRemplacerEnlever()
{
    const DossierDeTravail dossier;
    const QString defaut = QStringLiteral("DEFAUT.txt");
    {
        Banc b;
        QVERIFY(b.fenetre->classe().isEmpty());
        b.choisir(QStringLiteral("CM1"), QStringLiteral("Élève A"));
        b.utiliser(EleveDefaut, "mnuEleveDefaut");
        QCOMPARE(octetsDe(defaut), QByteArray("CM1\r\n\xC9l\xE8ve A\r\n"));

        b.choisir(QStringLiteral("CE2"), QStringLiteral("Paul"));
        b.utiliser(EleveDefaut, "mnuEleveDefaut");
        QCOMPARE(octetsDe(defaut), QByteArray("CE2\r\nPaul\r\n"));
        QVERIFY(b.boites.messages.isEmpty());
    }
    {
        // The next start chooses the second default.
        Banc b;
        QCOMPARE(b.fenetre->classe(), QStringLiteral("CE2"));
        QCOMPARE(b.fenetre->eleveAffiche(), QStringLiteral("Paul"));
        QVERIFY(b.listeActive());

        b.utiliser(EnleverEleveDefaut, "mnuEnleverEleveDefaut");
        QVERIFY(!QFile::exists(defaut));
        // Removing it again is no error.
        b.utiliser(EnleverEleveDefaut, "mnuEnleverEleveDefaut");
        QVERIFY(b.boites.messages.isEmpty());
    }
    Banc b;
    QVERIFY(b.fenetre->classe().isEmpty());
    QVERIFY(b.fenetre->eleveAffiche().isEmpty());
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
        QCOMPARE(octetsDe(QStringLiteral("DEFAUT.txt")), QByteArray("CM1\r\n\r\n"));
    }
    Banc b;
    QCOMPARE(b.fenetre->classe(), QStringLiteral("CM1"));
    QVERIFY(b.fenetre->eleveAffiche().isEmpty());
    QVERIFY(b.fenetre->nomEleve().isEmpty());
    QVERIFY(!b.listeActive());
    // The student dialog opens on that class at once.
    b.cliquerMenu("mnuEntChoixNomElev");
    QWidget *dialogue = fenetreVisible(QStringLiteral("frmEntChoixNomElev"));
    QVERIFY(dialogue);
    QCOMPARE(dialogue->windowTitle(), QStringLiteral("Entrée et choix des élèves     CM1"));
    QVERIFY(b.boites.messages.isEmpty());
}

void TestEleveDefaut::eleveDefautSupprime()
{
    // Guards the default student's deletion through the real main window:
    // "&Jouer" and the table list go off with the name, so no game re-creates
    // the deleted results, and the next start chooses nobody.
    const DossierDeTravail dossier;
    QVERIFY(ecrireEleveDefaut());
    QVERIFY(ecrireOctets(QStringLiteral("ELEVESCM1.txt"), lignesCRLF({"Zoé", "Paul"})));
    QVERIFY(ecrireOctets(QStringLiteral("Zoé.txt"), " 7    15    92    150   05/03/2008\r\n\r\n"));
    {
        Banc b;
        QCOMPARE(b.fenetre->eleveAffiche(), QStringLiteral("Zoé"));
        b.cliquerTable(7);
        QVERIFY(b.jouer()->isEnabled());
        b.utiliser(SupResultElevChoisi, "mnuSupResultElevChoisi");
        // The confirmation, then the notice that no student is chosen at
        // start any more.
        QCOMPARE(b.boites.messages.size(), 2);
        QCOMPARE(b.boites.messages.at(1).style, StyleMessage::Avis);
        QVERIFY(!QFile::exists(QStringLiteral("Zoé.txt")));
        QVERIFY(!QFile::exists(QStringLiteral("DEFAUT.txt")));
        QVERIFY(b.fenetre->nomEleve().isEmpty());
        QVERIFY(b.fenetre->eleveAffiche().isEmpty());
        QVERIFY(!b.jouer()->isEnabled());
        QVERIFY(!b.listeActive());
        QVERIFY(!b.visible(QStringLiteral("lblChoixTable")));
    }
    Banc b;
    QVERIFY(b.fenetre->eleveAffiche().isEmpty());
    QVERIFY(!b.listeActive());
}

QTEST_MAIN(TestEleveDefaut)
#include "tst_eleve_defaut.moc"
