// SPDX-License-Identifier: GPL-3.0-or-later
// Guards the deletions on a folder another PC changes at the same moment:
// a copy of the file layer in a process of its own holds the lock of a
// results file the deletion must delete, and adds a student to the class's
// register while the deletion waits for it. The deletion then removes only
// the names it deleted the results of: the new student stays, and with them
// their class.

#include "EssaisFichiers.h"
#include "FichiersDonnees.h"
#include "Suppression.h"

#include <QTest>

#include <chrono>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using namespace tabulo;
using namespace tabulo::essais;
using namespace tabulo::suppression;

namespace {

const QString registre = QStringLiteral("ELEVESCM1.txt");

// Another PC: holds the lock of `fichier`, says so through the pipe, then,
// while the deletion waits for that lock, adds "Nouveau" to the register.
pid_t autrePoste(const QString &fichier, int tube)
{
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    bool ajoute = false;
    {
        const fichiers::VerrouFichier verrou(fichier);
        const bool tenu = verrou.defaut() == fichiers::Defaut::Aucun;
        if (::write(tube, tenu ? "1" : "0", 1) != 1 || !tenu)
            ::_exit(2);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        ajoute = fichiers::changerRegistre(registre,
                                           [](const fichiers::LignesLues &lu) -> std::optional<QStringList> {
                                               return lu.lignes + QStringList{QStringLiteral("Nouveau")};
                                           })
                     .defaut
            == fichiers::Defaut::Aucun;
    }
    ::_exit(ajoute ? 0 : 1);
}

} // namespace

class TestSuppressionPartagee : public QObject
{
    Q_OBJECT

private slots:
    void pendantUnAjout_data();
    void pendantUnAjout();
};

void TestSuppressionPartagee::pendantUnAjout_data()
{
    QTest::addColumn<bool>("classeEntiere");
    QTest::addColumn<QStringList>("eleves");
    QTest::addColumn<int>("issue");
    QTest::addColumn<QByteArray>("registreApres");
    QTest::addColumn<QByteArray>("classesApres");
    QTest::newRow("a student of two") << false << QStringList{"Max", "Zoé"} << int(Issue::Fait)
                                      << lignesCRLF({"Zoé", "Nouveau"}) << lignesCRLF({"CE1", "CM1"});
    QTest::newRow("the last student: the class stays with the new one")
        << false << QStringList{"Max"} << int(Issue::Fait) << lignesCRLF({"Nouveau"}) << lignesCRLF({"CE1", "CM1"});
    QTest::newRow("the whole class: kept with the new student")
        << true << QStringList{"Max", "Zoé"} << int(Issue::ClasseGardee) << lignesCRLF({"Nouveau"})
        << lignesCRLF({"CE1", "CM1"});
}

void TestSuppressionPartagee::pendantUnAjout()
{
    QFETCH(bool, classeEntiere);
    QFETCH(QStringList, eleves);
    QFETCH(int, issue);
    QFETCH(QByteArray, registreApres);
    QFETCH(QByteArray, classesApres);
    DossierDeTravail dossier;
    QVERIFY(ecrireOctets(fichiers::fichierClasses, lignesCRLF({"CE1", "CM1"})));
    QVERIFY(ecrireOctets(registre, lignesCRLF(eleves)));
    const QByteArray partie = " 7    15    92    150   05/03/2008\r\n\r\n";
    for (const QString &eleve : eleves)
        QVERIFY(ecrireOctets(fichiers::fichierResultats(eleve), partie));

    int tube[2];
    QVERIFY(::pipe(tube) == 0);
    const pid_t pid = autrePoste(fichiers::fichierResultats(QStringLiteral("Max")), tube[1]);
    char tenu = 0;
    QVERIFY(::read(tube[0], &tenu, 1) == 1 && tenu == '1');
    ::close(tube[0]);
    ::close(tube[1]);

    const IssueSuppression resultat = classeEntiere ? supprimerClasse(QStringLiteral("CM1"))
                                                    : supprimerEleve(QStringLiteral("Max"), QStringLiteral("CM1"));
    int etat = 0;
    QCOMPARE(::waitpid(pid, &etat, 0), pid);
    QVERIFY(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);

    QCOMPARE(int(resultat.issue), issue);
    QVERIFY(!resultat.classeVidee);
    QCOMPARE(octetsDe(registre), registreApres);
    QCOMPARE(octetsDe(fichiers::fichierClasses), classesApres);
    QVERIFY(!QFile::exists(fichiers::fichierResultats(QStringLiteral("Max"))));
    QCOMPARE(QFile::exists(fichiers::fichierResultats(QStringLiteral("Zoé"))), !classeEntiere && eleves.size() > 1);
}

QTEST_GUILESS_MAIN(TestSuppressionPartagee)

#include "tst_suppression_partagee.moc"
