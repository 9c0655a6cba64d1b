// SPDX-License-Identifier: GPL-3.0-or-later
// Guards the data files against what can stand in their place: a file that
// cannot be read (told from a missing one), a link, a folder, a pipe or a
// device, a file too large to read, a register saved in UTF-8 or UTF-16, a
// record a crash cut short, a full disk and a rewrite killed half-way.
// ctest runs it as nobody when it runs as root (sans_privileges.sh): root
// reads every file whatever its mode.

#include "EssaisSurs.h"
#include "FichierFaits.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>

#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>

using namespace tabulo;
using namespace tabulo::essais;
using namespace tabulo::fichiers;

class TestFichiersSurs : public QObject
{
    Q_OBJECT

    std::optional<DossierTravail> m_travail;

private Q_SLOTS:
    void init() { QVERIFY(m_travail.emplace().pret()); }
    void cleanup() { m_travail.reset(); }

    void registre_data()
    {
        QTest::addColumn<Sorte>("sorte");
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<Defaut>("defaut");
        QTest::addColumn<QStringList>("lignes");

        const QStringList noms{QStringLiteral("CM1"), QStringLiteral("Élodie"), QStringLiteral("Zoé")};
        const Defaut aucun = Defaut::Aucun;
        QTest::newRow("missing: no lines, no fault") << Sorte::Absent << QByteArray() << aucun << QStringList();
        QTest::newRow("Windows-1252") << Sorte::Fichier << QByteArray("CM1\r\n\xC9lodie\r\nZo\xE9\r\n") << aucun
                                      << noms;
        QTest::newRow("UTF-8 with its byte-order mark") << Sorte::Fichier << enUnicode(noms, QStringConverter::Utf8) << aucun
                                                        << noms;
        QTest::newRow("UTF-16 LE with its mark") << Sorte::Fichier << enUnicode(noms, QStringConverter::Utf16LE)
                                                 << aucun << noms;
        QTest::newRow("UTF-16 BE with its mark") << Sorte::Fichier << enUnicode(noms, QStringConverter::Utf16BE)
                                                 << aucun << noms;
        QTest::newRow("Windows-1252 that merely starts with ï")
            << Sorte::Fichier << QByteArray("\xEFle\r\n") << aucun << QStringList(QStringLiteral("ïle"));
        const qsizetype plusLong = longueurMaximaleNom(SorteNom::Eleve);
        QTest::newRow("line as long as the longest name")
            << Sorte::Fichier << QByteArray(plusLong, 'a') + "\r\n" << aucun << QStringList(QString(plusLong, u'a'));
        QTest::newRow("line longer than any name") << Sorte::Fichier << "CM1\r\n" + QByteArray(plusLong + 1, 'a')
                                                   << Defaut::LigneTropLongue << QStringList();
        QTest::newRow("one line of a mebibyte") << Sorte::Fichier << QByteArray(1 << 20, 'a')
                                                << Defaut::LigneTropLongue << QStringList();
        QTest::newRow("unreadable") << Sorte::Illisible << QByteArray("CM1\r\n") << Defaut::Illisible
                                    << QStringList();
        QTest::newRow("folder") << Sorte::Dossier << QByteArray() << Defaut::PasUnFichier << QStringList();
        QTest::newRow("pipe") << Sorte::Tube << QByteArray() << Defaut::PasUnFichier << QStringList();
        QTest::newRow("link to a file") << Sorte::Lien << QByteArray() << Defaut::PasUnFichier << QStringList();
        QTest::newRow("link to /dev/zero") << Sorte::LienPeripherique << QByteArray() << Defaut::PasUnFichier
                                           << QStringList();
        QTest::newRow("larger than a register can be") << Sorte::Enorme << QByteArray() << Defaut::TropGrand
                                                       << QStringList();
    }
    void registre()
    {
        // Guards reading a register: a missing one is empty, as always, but
        // one that is there and cannot be read, or is no register, says so
        // instead of reading as empty (which the dialogs would write over),
        // and nothing hangs or is read without bound.
        QFETCH(Sorte, sorte);
        QFETCH(QByteArray, octets);
        QFETCH(Defaut, defaut);
        if (sorte == Sorte::Illisible && permissionsSansEffet())
            QSKIP("root reads every file: ctest runs this test as nobody");
        creer(sorte, fichierClasses, octets, tailleMaximaleRegistre);

        const LignesLues lu = lireRegistre(fichierClasses);
        QCOMPARE(lu.defaut, defaut);
        QCOMPARE(lu.absent, sorte == Sorte::Absent);
        QTEST(lu.lignes, "lignes");
        QCOMPARE(octetsDe(QStringLiteral("../dehors.txt")), dehors);
    }

    void autresLecteurs_data()
    {
        QTest::addColumn<Sorte>("sorte");
        QTest::addColumn<Defaut>("defaut");
        QTest::newRow("unreadable") << Sorte::Illisible << Defaut::Illisible;
        QTest::newRow("pipe") << Sorte::Tube << Defaut::PasUnFichier;
        QTest::newRow("link to /dev/zero") << Sorte::LienPeripherique << Defaut::PasUnFichier;
        QTest::newRow("too large") << Sorte::Enorme << Defaut::TropGrand;
    }
    void autresLecteurs()
    {
        // Guards the readers of results and facts: the same faults, told
        // apart from an empty file, and never a hang.
        QFETCH(Sorte, sorte);
        QFETCH(Defaut, defaut);
        if (sorte == Sorte::Illisible && permissionsSansEffet())
            QSKIP("root reads every file: ctest runs this test as nobody");
        creer(sorte, QStringLiteral("Zoé.txt"), rec7.toLatin1() + "\r\n\r\n", tailleMaximaleResultats);
        creer(sorte, QStringLiteral("Zoé.faits.txt"), "05/03/2008;7;8;56;oui;oui;900\r\n", tailleMaximaleFaits);

        QCOMPARE(lireResultats(QStringLiteral("Zoé.txt")).defaut, defaut);
        const TexteLu entier = lireResultatsEntiers(QStringLiteral("Zoé.txt"));
        QCOMPARE(entier.defaut, defaut);
        QCOMPARE(entier.texte, QString());
        const LectureFaits faits = lireFaits(QStringLiteral("Zoé.faits.txt"));
        QCOMPARE(faits.defaut, defaut);
        QVERIFY(faits.reponses.empty());
    }

    void ecritureRefusee_data()
    {
        QTest::addColumn<Sorte>("sorte");
        QTest::addColumn<Defaut>("remplacement");
        QTest::addColumn<Defaut>("ajout");
        QTest::newRow("link to a file outside") << Sorte::Lien << Defaut::PasUnFichier << Defaut::PasUnFichier;
        QTest::newRow("link to a file yet to be made outside")
            << Sorte::LienCasse << Defaut::PasUnFichier << Defaut::PasUnFichier;
        QTest::newRow("link to /dev/zero") << Sorte::LienPeripherique << Defaut::PasUnFichier << Defaut::PasUnFichier;
        QTest::newRow("pipe") << Sorte::Tube << Defaut::PasUnFichier << Defaut::PasUnFichier;
        QTest::newRow("folder") << Sorte::Dossier << Defaut::PasUnFichier << Defaut::PasUnFichier;
        // A rewrite puts a new file in the name's place, which leaves the
        // other name's file alone; an append would write into it.
        QTest::newRow("hard link to a file outside") << Sorte::LienDur << Defaut::Aucun << Defaut::PasUnFichier;
    }
    void ecritureRefusee()
    {
        // Guards writing: never through a link, nor into anything but a
        // regular file of the folder, whichever of the writers it is; the
        // refusal says why, and nothing outside changes or appears.
        QFETCH(Sorte, sorte);
        const QString nom = QStringLiteral("Zoé.txt");
        const QString faits = QStringLiteral("Zoé.faits.txt");
        creer(sorte, nom);
        creer(sorte, faits);

        QTEST(ajouterPartie(nom, rec7), "ajout");
        QVERIFY(!ajouterFaits(faits, {ReponseFait{{5, 3, 2008}, {7, 8}, 56, true, true, 900}}));
        QTEST(remplacer(nom, {QStringLiteral("CM1")}), "remplacement");
        QCOMPARE(octetsDe(QStringLiteral("../dehors.txt")), dehors);
        QVERIFY(!QFileInfo::exists(QStringLiteral("../cree.txt")));
        if (sorte == Sorte::Lien || sorte == Sorte::LienCasse)
            QVERIFY(QFileInfo(nom).isSymLink());
        QVERIFY(!fichiersDuDossier().join(u' ').contains(QStringLiteral(".Tabulo-")));
    }

    void enregistrementCoupe_data()
    {
        QTest::addColumn<QByteArray>("avant");
        QTest::addColumn<QByteArray>("apres");
        const QByteArray r7 = rec7.toLatin1();
        const QByteArray r2 = rec2.toLatin1();
        QTest::newRow("cut in the middle of a record")
            << r7 + "\r\n\r\n" + r7.left(13) << r7 + "\r\n\r\n" + r7.left(13) + "\r\n" + r2 + "\r\n\r\n";
        QTest::newRow("only the last line end lost") << r7 << r7 + "\r\n" + r2 + "\r\n\r\n";
        QTest::newRow("cut between CR and LF: the CR ends the line")
            << r7 + "\r" << r7 + "\r" + r2 + "\r\n\r\n";
        QTest::newRow("whole: nothing added") << r7 + "\r\n\r\n" << r7 + "\r\n\r\n" + r2 + "\r\n\r\n";
    }
    void enregistrementCoupe()
    {
        // Guards a results file cut short by a power cut: the next game's
        // record starts on a line of its own, so it is read under its own
        // table, and the readers of one table skip the cut piece.
        QFETCH(QByteArray, avant);
        QVERIFY(ecrireOctets(QStringLiteral("Zoé.txt"), avant));
        QVERIFY(ajouterEnregistrement(QStringLiteral("Zoé.txt"), rec2));
        QTEST(octetsDe(QStringLiteral("Zoé.txt")), "apres");

        QStringList table2;
        QStringList table7;
        for (const QString &ligne : lireResultats(QStringLiteral("Zoé.txt")).lignes) {
            if (ligneDeLaTable(ligne, 2))
                table2 << ligne;
            if (ligneDeLaTable(ligne, 7))
                table7 << ligne;
        }
        QCOMPARE(table2, QStringList(rec2));
        QCOMPARE(table7, QStringList(rec7));
    }

    void lectureDUnEnregistrement_data()
    {
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<bool>("entier");
        QTest::newRow("usual record") << rec7 << true;
        QTest::newRow("fewer than ten right answers") << rec2 << true;
        QTest::newRow("negative score") << " 3     3   -5    400   28/02/2008" << true;
        QTest::newRow("1000 seconds or more") << " 4    18    92    1010   07/10/2008" << true;
        QTest::newRow("29 February of a leap year") << " 6    20   100     8   29/02/2008" << true;
        QTest::newRow("the empty line between records") << "" << false;
        QTest::newRow("cut after the score") << " 7    15    9" << false;
        QTest::newRow("cut in the date") << " 7    15    92    150   05/03/20" << false;
        QTest::newRow("two records glued") << " 7    15    9 2     9    40     95   12/11/2007" << false;
        QTest::newRow("a day that does not exist") << " 7    15    92    150   31/02/2008" << false;
        QTest::newRow("table 1") << " 1    15    92    150   05/03/2008" << false;
        QTest::newRow("21 right answers") << " 7    21    92    150   05/03/2008" << false;
        QTest::newRow("score over 100") << " 7    15   101    150   05/03/2008" << false;
        QTest::newRow("negative duration") << " 7    15    92    -1   05/03/2008" << false;
        QTest::newRow("plus sign") << " 7    15   +92    150   05/03/2008" << false;
        QTest::newRow("one-digit day") << " 7    15    92    150   5/03/2008" << false;
    }
    void lectureDUnEnregistrement()
    {
        // Guards the record parser the readers share: whole records only,
        // and a record read back writes the same line again.
        QFETCH(QString, ligne);
        QFETCH(bool, entier);
        const auto lu = lireEnregistrement(ligne);
        QCOMPARE(lu.has_value(), entier);
        if (lu)
            QCOMPARE(construireEnregistrement(lu->resultat()), ligne);
    }

    void marqueEnTete_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::newRow("UTF-8's mark") << QStringLiteral("ï»¿CM1");
        QTest::newRow("UTF-16 LE's mark") << QStringLiteral("ÿþA");
        QTest::newRow("UTF-16 BE's mark") << QStringLiteral("þÿA");
    }
    void marqueEnTete()
    {
        // Guards a name whose Windows-1252 bytes begin like a byte-order
        // mark: written first in a register, it would read back as another
        // encoding, garbled. The validator refuses it, and so does a rewrite
        // with such a first line, leaving the register as it was.
        QFETCH(QString, nom);
        const QString raison = QStringLiteral("il commence par des caractères que le programme ne sait pas enregistrer.");
        for (const SorteNom sorte : {SorteNom::Classe, SorteNom::Eleve})
            QCOMPARE(refusNom(nom, sorte).value_or(QString()), QStringLiteral("Ce nom ne peut pas être utilisé : ") + raison);
        QVERIFY(!refusNom(QStringLiteral("CM1") + nom, SorteNom::Classe));
        QVERIFY(ecrireOctets(fichierClasses, "CM1\r\n"));
        QVERIFY(refusEcriture({nom, QStringLiteral("CM1")}).value_or(QString()).endsWith(raison));
        QCOMPARE(remplacer(fichierClasses, {nom, QStringLiteral("CM1")}), Defaut::NonEcrit);
        QCOMPARE(octetsDe(fichierClasses), QByteArray("CM1\r\n"));
        QCOMPARE(remplacer(fichierClasses, {QStringLiteral("CM1"), nom}), Defaut::Aucun);
        QCOMPARE(lireRegistre(fichierClasses).lignes, QStringList({QStringLiteral("CM1"), nom}));
    }

    void demiCaractereFinal()
    {
        // Guards a name ending in half of a character beyond the first plane,
        // as a damaged UTF-16 register holds: it cannot be stored, rather
        // than be stored without its last character.
        const QString nom = QStringLiteral("Zoé") + QChar(0xD83D);
        QCOMPARE(versWindows1252(nom), std::nullopt);
        QVERIFY(refusNom(nom, SorteNom::Eleve));
        QVERIFY(refusEcriture({QStringLiteral("Anne"), nom}));
    }

    void creationSansEcraser()
    {
        // Guards the files a teacher may have kept or annotated: a new export
        // never replaces a file, a folder or a link (even a dangling one) of
        // its name, takes the next free "(n)", and leaves no temporary file.
        QVERIFY(ecrireOctets(QStringLiteral("Export.csv"), "annoté"));
        QVERIFY(QDir().mkdir(QStringLiteral("Export (2).csv")));
        QCOMPARE(::symlink("../nulle-part", "Export (3).csv"), 0);

        const Creation creation = creerSousNomLibre(QStringLiteral("Export"), QStringLiteral("csv"), "a;b\r\n");
        QCOMPARE(creation.defaut, Defaut::Aucun);
        QCOMPARE(creation.nom, QStringLiteral("Export (4).csv"));
        QCOMPARE(octetsDe(creation.nom), QByteArray("a;b\r\n"));
        QCOMPARE(octetsDe(QStringLiteral("Export.csv")), QByteArray("annoté"));
        QCOMPARE(nomLibre(QStringLiteral("Export"), QStringLiteral("csv")), QStringLiteral("Export (5).csv"));
        QCOMPARE(fichiersDuDossier(),
                 QStringList({QStringLiteral("Export (2).csv"), QStringLiteral("Export (3).csv"),
                              QStringLiteral("Export (4).csv"), QStringLiteral("Export.csv")}));
    }

    void rienNeResteApresUnEchec()
    {
        // Guards a full disk: the first game of a new student leaves no
        // empty results or facts file, a rewrite no temporary file, and an
        // existing file stays as it was.
#ifdef Q_OS_LINUX
        QVERIFY(ecrireOctets(QStringLiteral("Zoé.txt"), rec7.toLatin1() + "\r\n\r\n"));
        {
            DisquePlein plein(20);
            QVERIFY(plein.posee());
            QCOMPARE(ajouterPartie(QStringLiteral("Léa.txt"), rec2), Defaut::NonEcrit);
            QCOMPARE(ajouterPartie(QStringLiteral("Zoé.txt"), rec2), Defaut::NonEcrit);
            QVERIFY(!ajouterFaits(QStringLiteral("Léa.faits.txt"),
                                  {ReponseFait{{5, 3, 2008}, {7, 8}, 56, true, true, 900}}));
            QCOMPARE(remplacer(fichierClasses, QStringList(100, QStringLiteral("Une classe"))), Defaut::NonEcrit);
        }
        QCOMPARE(fichiersDuDossier(), QStringList(QStringLiteral("Zoé.txt")));
        QCOMPARE(octetsDe(QStringLiteral("Zoé.txt")), rec7.toLatin1() + "\r\n\r\n");
#else
        QSKIP("needs the file-size limit of Linux to fill the disk");
#endif
    }

    void verrouSansDetenteur_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QByteArray>("avant");
        QTest::newRow("registre neuf") << 0 << QByteArray();
        QTest::newRow("registre réécrit") << 0 << QByteArray("CM1\r\n");
        QTest::newRow("ajout") << 1 << QByteArray("CM1\r\n");
        QTest::newRow("suppression") << 2 << QByteArray("CM1\r\n");
    }

    void verrouSansDetenteur()
    {
        // Guards a folder where a lock's folder can be made but nothing
        // written in it (a disk nearly full, a quota; here a file-size
        // limit under the holder's few lines): a change small enough to be
        // written is not made without its lock, which would let two PCs
        // write at once. It fails, the folder stays as it was, no empty
        // lock is left behind, and a read, which changes nothing, still
        // reads.
#ifdef Q_OS_LINUX
        QFETCH(int, operation);
        QFETCH(QByteArray, avant);
        if (!avant.isEmpty())
            QVERIFY(ecrireOctets(fichierClasses, avant));
        const QStringList dossierAvant = fichiersDuDossier();
        Defaut defaut = Defaut::Aucun;
        LignesLues lu;
        {
            DisquePlein plein(20);
            QVERIFY(plein.posee());
            defaut = operation == 0 ? remplacer(fichierClasses, {QStringLiteral("CE2")})
                   : operation == 1 ? ajouterOctets(fichierClasses, "CE2\r\n")
                                    : supprimerFichier(fichierClasses);
            lu = lireRegistre(fichierClasses);
        }
        QCOMPARE(defaut, Defaut::NonEcrit);
        QCOMPARE(fichiersDuDossier(), dossierAvant);
        if (!avant.isEmpty())
            QCOMPARE(octetsDe(fichierClasses), avant);
        QCOMPARE(lu.defaut, Defaut::Aucun);
        QCOMPARE(lu.lignes, avant.isEmpty() ? QStringList() : QStringList(QStringLiteral("CM1")));
#else
        QSKIP("needs the file-size limit of Linux to fill the disk");
#endif
    }

    void remplacementCoupeEnDeux()
    {
        // Guards a rewrite whose share failed between removing the old
        // register and renaming the new one in its place (as an SMB client
        // replaces a file): the new register is not removed with the
        // failed change but left in the lock, and the next read puts it in
        // place. Here the rename is refused by the folder's mode.
        if (permissionsSansEffet())
            QSKIP("root renames in a read-only folder: ctest runs this test as nobody");
        QVERIFY(ecrireOctets(fichierClasses, "CM1\r\n"));
        const QByteArray ici = QFile::encodeName(QDir::currentPath());
        detail::reglerAvantValidation([&] {
            QVERIFY(QFile::remove(fichierClasses));
            QVERIFY(::chmod(ici.constData(), 0555) == 0);
        });
        const Defaut ecrit = remplacer(fichierClasses, {QStringLiteral("CM1"), QStringLiteral("CE2")});
        detail::reglerAvantValidation({});
        QVERIFY(::chmod(ici.constData(), 0755) == 0);
        QCOMPARE(ecrit, Defaut::NonEcrit);
        QCOMPARE(lireRegistre(fichierClasses).lignes, QStringList({QStringLiteral("CM1"), QStringLiteral("CE2")}));
        QCOMPARE(fichiersDuDossier(), QStringList(fichierClasses));
    }

    void temporairesAbandonnes()
    {
        // Guards a rewrite killed between writing and renaming: the old
        // register is whole, and the temporary file it left in its lock's
        // folder stays with that lock (a crash on another PC would leave it
        // too), which the next rewrite takes over at once, its process being
        // gone, and removes whole. Those left beside the files go at the next
        // start, but one that another copy, on this PC or another sharing the
        // folder, may still be writing stays, and the cleanup's victim never.
#ifdef Q_OS_LINUX
        const QByteArray avant = "CM1\r\nCE2\r\n";
        QVERIFY(ecrireOctets(fichierClasses, avant));
        const pid_t enfant = fork();
        QVERIFY(enfant >= 0);
        if (enfant == 0) {
            // The kernel kills this process with SIGXFSZ once 4 KiB are written.
            rlimit limite{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &limite);
            std::signal(SIGXFSZ, SIG_DFL);
            reecrire(fichierClasses, QStringList(20000, QStringLiteral("Une classe au nom assez long")));
            _exit(0);
        }
        int etat = 0;
        QCOMPARE(waitpid(enfant, &etat, 0), enfant);
        QVERIFY2(WIFSIGNALED(etat) && WTERMSIG(etat) == SIGXFSZ, "the rewrite was not interrupted");
        QCOMPARE(octetsDe(fichierClasses), avant);
        const QString verrou = fichierVerrou(fichierClasses);
        const QStringList laisses = QDir(verrou).entryList({QStringLiteral(".Tabulo-*")}, QDir::Files | QDir::Hidden);
        QCOMPARE(laisses.size(), 1);
        QCOMPARE(QDir().entryList({QStringLiteral(".Tabulo-*")}, QDir::AllEntries | QDir::Hidden), QStringList());

        // Beside it: a live copy's file of this PC (this test's process), one
        // of another PC, fresh and an hour old, one named as earlier versions
        // named theirs, and a link that only looks like ours. Only the
        // killed copy's and the hour-old one cannot be in use.
        const QByteArray vivant = ".Tabulo-" + QByteArray::number(qint64(::getpid())) + "-"
                                + laisses.first().section(u'-', 2, 2).toLatin1() + "-vivant00.tmp";
        QVERIFY(ecrireOctets(QString::fromLatin1(vivant), "CM"));
        QVERIFY(ecrireOctets(QStringLiteral(".Tabulo-4242-autrepc0-frais000.tmp"), "CM"));
        QVERIFY(ecrireOctets(QStringLiteral(".Tabulo-4242-autrepc0-vieux000.tmp"), "CM"));
        QVERIFY(ecrireOctets(QStringLiteral(".Tabulo-ancienNm.tmp"), "CM"));
        const QDateTime ilYaUneHeure = QDateTime::currentDateTime().addSecs(-3600);
        QFile vieux(QStringLiteral(".Tabulo-4242-autrepc0-vieux000.tmp"));
        QVERIFY(vieux.open(QIODevice::ReadWrite) && vieux.setFileTime(ilYaUneHeure, QFileDevice::FileModificationTime));
        vieux.close();
        QCOMPARE(::symlink("../dehors.txt", ".Tabulo-lien.tmp"), 0);
        // Locks taken aside as stale by copies that died before removing
        // them: another PC's, fresh, stays; an hour-old one goes.
        for (const char *cote : {".Tabulo-4242-autrepc0-frais001.tmp", ".Tabulo-4242-autrepc0-vieux001.tmp"}) {
            QVERIFY(QDir().mkdir(QString::fromLatin1(cote)));
            QVERIFY(ecrireOctets(QString::fromLatin1(cote) + QStringLiteral("/detenteur"), "4242\nTabulo\n"));
        }
        const timespec uneHeure[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, ".Tabulo-4242-autrepc0-vieux001.tmp", uneHeure, 0), 0);

        QCOMPARE(nettoyerTemporaires(), 2);
        QCOMPARE(QDir(verrou).entryList({QStringLiteral(".Tabulo-*")}, QDir::Files | QDir::Hidden), laisses);
        QStringList restent = fichiersDuDossier();
        QStringList attendus{verrou, QStringLiteral(".Tabulo-4242-autrepc0-frais000.tmp"),
                             QStringLiteral(".Tabulo-4242-autrepc0-frais001.tmp"), QString::fromLatin1(vivant),
                             QStringLiteral(".Tabulo-ancienNm.tmp"), QStringLiteral(".Tabulo-lien.tmp"), fichierClasses};
        restent.sort();
        attendus.sort();
        QCOMPARE(restent, attendus);
        QCOMPARE(octetsDe(QStringLiteral("../dehors.txt")), dehors);
        QCOMPARE(octetsDe(fichierClasses), avant);
        QElapsedTimer horloge;
        horloge.start();
        QCOMPARE(remplacer(fichierClasses, {QStringLiteral("CM2")}), Defaut::Aucun);
        QVERIFY2(horloge.elapsed() < 2000, qPrintable(QString::number(horloge.elapsed())));
        QVERIFY(!QFileInfo::exists(verrou));
#else
        QSKIP("needs the file-size limit of Linux to kill a rewrite");
#endif
    }
};

QTEST_APPLESS_MAIN(TestFichiersSurs)
#include "tst_fichiers_surs.moc"
