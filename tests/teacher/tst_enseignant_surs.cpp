// SPDX-License-Identifier: GPL-3.0-or-later
// Guards the teacher's deletions, printed reports, class export, results
// windows and progress window when a register, a results file or a facts
// file is there but cannot be read: the Erreur box names the file and the
// operation goes no further, so no deletion reports success over files it
// never saw, and no report or window silently lacks a child's games; a
// record a crash cut short is left out of the reports of one table. The
// operations that remove files rather than read them (the deletions, the
// default student's removal) tell a name held by a folder the same way. ctest runs it as nobody when it runs as root
// (sans_privileges.sh): root reads every file.

#include "Archives.h"
#include "BancEnseignant.h"
#include "Enregistrements.h"
#include "ExportClasse.h"
#include "FichiersDonnees.h"
#include "Impression.h"
#include "LectureResultats.h"
#include "frmProgression.h"

#include <QListWidget>

#include <sys/stat.h>
#include <unistd.h>

using namespace tabulo;
using namespace tabulo::essais;

namespace {

enum class Operation {
    SupprimerEleve,
    SupprimerClasse,
    Exporter,
    ImprimerTable,
    ImprimerEleve,
    LireEleve,
    LireTable,
    Progression,
    EnleverDefaut
};

// The file stands in the way as a file of mode 000, as a link, or as a
// folder under its name.
enum class Obstacle { Illisible, Lien, Dossier };

struct Banc : BancEnseignant
{
    ImprimanteDouble imprimante;
    Impression impression{principale, boites, imprimante};
    ExportClasse exportation{principale, boites};
    frmProgression progression{principale, boites};

    using BancEnseignant::BancEnseignant;

    void lancer(Operation op)
    {
        switch (op) {
        case Operation::SupprimerEleve:
            enseignant.mnuSupResultElevChoisi();
            break;
        case Operation::SupprimerClasse:
            enseignant.mnuSuppResultatsEleves();
            break;
        case Operation::Exporter:
            exportation.mnuExporterResultatsClasse();
            break;
        case Operation::ImprimerTable:
            impression.mnuImpTable(7);
            break;
        case Operation::ImprimerEleve:
            impression.mnuImpResultElevChoisi(principale.eleveAffiche());
            break;
        case Operation::LireEleve:
            enseignant.mnuLectResultElevChoisi();
            QVERIFY(!enseignant.fenetreResultatsEleve().estOuverte());
            break;
        case Operation::LireTable: {
            enseignant.mnuResTable(7);
            QWidget *fenetre = fenetreVisible(QStringLiteral("frmLectResultEleves"));
            QVERIFY(fenetre);
            cliquer(fenetre, "cmdAfficher");
            QCOMPARE(fenetre->findChild<QListWidget *>()->count(), 0);
            QVERIFY(fenetre->isVisible());
            cliquer(fenetre, "cmdQuitter");
            break;
        }
        case Operation::Progression:
            progression.afficher();
            QVERIFY(!progression.estOuverte());
            break;
        case Operation::EnleverDefaut:
            enseignant.mnuEnleverEleveDefaut();
            break;
        }
        QVERIFY(principale.active);
    }
    QStringList erreurs() const
    {
        QStringList textes;
        for (const MessageAffiche &m : boites.messages) {
            if (m.style == StyleMessage::Erreur)
                textes << m.invite;
        }
        return textes;
    }
};

void mettreEnTravers(Obstacle obstacle, const QString &fichier)
{
    const QByteArray chemin = QFile::encodeName(fichier);
    if (obstacle == Obstacle::Illisible) {
        QCOMPARE(::chmod(chemin.constData(), 0), 0);
        return;
    }
    QVERIFY(QFile::rename(fichier, fichier + QStringLiteral(".vrai")));
    if (obstacle == Obstacle::Dossier) {
        QVERIFY(QDir().mkdir(fichier));
        return;
    }
    QCOMPARE(::symlink(QFile::encodeName(fichier + QStringLiteral(".vrai")).constData(), chemin.constData()), 0);
}

void retirer(Obstacle obstacle, const QString &fichier)
{
    if (obstacle == Obstacle::Illisible) {
        ::chmod(QFile::encodeName(fichier).constData(), 0644);
        return;
    }
    if (obstacle == Obstacle::Dossier)
        QVERIFY(QDir().rmdir(fichier));
    else
        QFile::remove(fichier);
    QVERIFY(QFile::rename(fichier + QStringLiteral(".vrai"), fichier));
}

// The operation run with the file in the way: one Erreur box that names
// it, the window's class as it was, nothing printed, nothing archived, and
// once the file is back, the folder as it was.
void essayer(Operation operation, const QString &classe, const QString &eleve, const QString &fichier,
             Obstacle obstacle)
{
    DossierDeTravail dossier(fixture("ecole"));
    if (fichier == fichiers::fichierDefaut)
        QVERIFY(ecrireOctets(fichier, lignesCRLF({"CM1", "Claire"})));
    const QMap<QString, QByteArray> avant = dossier.contenu();
    Banc b(classe, eleve);
    b.boites.reponses = {ReponseMessage::OK};
    mettreEnTravers(obstacle, fichier);

    b.lancer(operation);
    const QStringList erreurs = b.erreurs();
    QVERIFY2(erreurs.size() == 1 && erreurs.constFirst().contains(QStringLiteral("« ") + fichier + u' '),
             qPrintable(erreurs.join(u'\n')));
    QCOMPARE(b.principale.classe(), classe);
    QVERIFY(b.imprimante.appels.isEmpty());
    QVERIFY(!QFileInfo::exists(fichiers::dossierArchives));
    retirer(obstacle, fichier);
    QCOMPARE(dossier.contenu(), avant);
}

} // namespace

Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(Obstacle)

class TestEnseignantSurs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { isolerReglages(); }

    void fichierEnTravers_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("eleve");
        QTest::addColumn<QString>("fichier");

        const QString cm1 = QStringLiteral("ELEVESCM1.txt");
        const QString classes = QStringLiteral("CLASSES.txt");
        QTest::newRow("student deletion, register")
            << Operation::SupprimerEleve << "CM1" << "Claire" << cm1;
        // Paul is the only student of CE2: his class leaves CLASSES.txt.
        QTest::newRow("student deletion, the last of the class, class register")
            << Operation::SupprimerEleve << "CE2" << "Paul" << classes;
        QTest::newRow("class deletion, register") << Operation::SupprimerClasse << "CM1" << "" << cm1;
        QTest::newRow("class deletion, class register") << Operation::SupprimerClasse << "CE1" << "" << classes;
        QTest::newRow("export, register") << Operation::Exporter << "CM1" << "" << cm1;
        QTest::newRow("export, a results file") << Operation::Exporter << "CM1" << "" << "Claire.txt";
        QTest::newRow("table report, register") << Operation::ImprimerTable << "CM1" << "" << cm1;
        QTest::newRow("table report, a results file") << Operation::ImprimerTable << "CM1" << "" << "Claire.txt";
        QTest::newRow("student report, results file") << Operation::ImprimerEleve << "CM1" << "Claire"
                                                      << "Claire.txt";
        QTest::newRow("student's results window") << Operation::LireEleve << "CM1" << "Claire" << "Claire.txt";
        QTest::newRow("table's results window, register") << Operation::LireTable << "CM1" << "" << cm1;
        QTest::newRow("table's results window, a results file") << Operation::LireTable << "CM1" << ""
                                                                << "Claire.txt";
        QTest::newRow("progress window, results file") << Operation::Progression << "CM1" << "Claire"
                                                       << "Claire.txt";
        QTest::newRow("progress window, facts file") << Operation::Progression << "CM1" << "Anne"
                                                     << "Anne.faits.txt";
    }
    void fichierEnTravers()
    {
        QFETCH(Operation, operation);
        QFETCH(QString, classe);
        QFETCH(QString, eleve);
        QFETCH(QString, fichier);
        for (const Obstacle obstacle : {Obstacle::Illisible, Obstacle::Lien}) {
            if (obstacle == Obstacle::Illisible && ::geteuid() == 0) {
                qWarning("root reads every file: the unreadable case needs nobody (ctest runs it so)");
                continue;
            }
            essayer(operation, classe, eleve, fichier, obstacle);
            if (QTest::currentTestFailed())
                return;
        }
    }

    void nomPrisParAutreChose_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("eleve");
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<Obstacle>("obstacle");
        QTest::newRow("student deletion, a results file that is a folder")
            << Operation::SupprimerEleve << "Claire" << "Claire.txt" << Obstacle::Dossier;
        QTest::newRow("default student's removal, its file a folder")
            << Operation::EnleverDefaut << "Claire" << "DEFAUT.txt" << Obstacle::Dossier;
    }
    void nomPrisParAutreChose()
    {
        // What holds the name is no file the program would read, and no
        // removal takes it: the Erreur box names it, and nothing goes,
        // rather than a success that left it there.
        QFETCH(Operation, operation);
        QFETCH(QString, eleve);
        QFETCH(QString, fichier);
        QFETCH(Obstacle, obstacle);
        essayer(operation, QStringLiteral("CM1"), eleve, fichier, obstacle);
    }

    void autreRegistreIllisible()
    {
        // Another class's register that cannot be read may list the deleted
        // student: the results stay, and the teacher is told which class.
        if (::geteuid() == 0)
            QSKIP("root reads every file: this case needs nobody (ctest runs it so)");
        DossierDeTravail dossier(fixture("ecole"));
        QVERIFY(ecrireOctets(QStringLiteral("ELEVESCM4.txt"), "Zeta\r\n"));
        mettreEnTravers(Obstacle::Illisible, QStringLiteral("ELEVESCM4.txt"));
        const QByteArray resultats = octetsDe(QStringLiteral("Claire.txt"));
        Banc b(QStringLiteral("CM1"), QStringLiteral("Claire"));
        b.lancer(Operation::SupprimerEleve);
        retirer(Obstacle::Illisible, QStringLiteral("ELEVESCM4.txt"));

        QCOMPARE(octetsDe(QStringLiteral("Claire.txt")), resultats);
        QCOMPARE(octetsDe(QStringLiteral("ELEVESCM1.txt")), lignesCRLF({"Élodie", "Zoé"}));
        QVERIFY(b.erreurs().isEmpty());
        QVERIFY(b.boites.messages.constLast().invite.endsWith(QStringLiteral("« Claire » : la classe CM4")));
    }

    void enregistrementCoupe()
    {
        // A results file cut in the middle of a record by a power cut, then
        // a game: the reports of table 7 keep the two whole records only.
        DossierDeTravail dossier(fixture("ecole"));
        QVERIFY(ecrireOctets(QStringLiteral("Claire.txt"), (r7a + QStringLiteral("\r\n\r\n") + r7b.left(14)).toLatin1()));
        QVERIFY(fichiers::ajouterEnregistrement(QStringLiteral("Claire.txt"), r7a));

        const QStringList tableau = lecture::resultatsTable(QStringLiteral("CM1"), 7).elements;
        QCOMPARE(tableau.mid(0, 4), QStringList({QStringLiteral("Claire"), r7a, r7a, QString()}));

        Banc b(QStringLiteral("CM1"), QString());
        b.lancer(Operation::ImprimerTable);
        QCOMPARE(b.imprimante.lignes().filter(QStringLiteral("/2008")), QStringList({r7a, r7a}));
    }
};

QTEST_MAIN(TestEnseignantSurs)
#include "tst_enseignant_surs.moc"
