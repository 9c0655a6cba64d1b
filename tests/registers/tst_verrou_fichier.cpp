// SPDX-License-Identifier: GPL-3.0-or-later
// Guards the lock of a data file, which several PCs of a classroom take on
// one shared folder: what may be planted at its name, a copy killed while
// it held one (and the replacement it left half done), and a PC that
// stalled while it held one, or waited on one, and was taken over.

#include "EssaisSurs.h"

#include <QElapsedTimer>

#include <thread>

#include <cerrno>
#include <ctime>

using namespace tabulo;
using namespace tabulo::essais;
using namespace tabulo::fichiers;

class TestVerrouFichier : public QObject
{
    Q_OBJECT

    std::optional<DossierTravail> m_travail;

private Q_SLOTS:
    void init() { QVERIFY(m_travail.emplace().pret()); }
    void cleanup() { m_travail.reset(); }

    void verrouPiege_data()
    {
        QTest::addColumn<Sorte>("sorte");
        QTest::newRow("tube") << Sorte::Tube;
        QTest::newRow("lien vers /dev/zero") << Sorte::LienPeripherique;
        QTest::newRow("lien") << Sorte::Lien;
        QTest::newRow("dossier") << Sorte::Dossier;
        QTest::newRow("trop grand") << Sorte::Enorme;
    }

    void verrouPiege()
    {
        // Guards the lock files against what may be planted at their names:
        // a pipe that a plain open() waits on for ever, a link to a device
        // that never ends, a large file. None is opened to wait on or
        // taken for a stale lock: the reader and the writer wait their
        // bounded time, say Occupe (the Erreur box naming the file), and
        // leave the planted thing and the data file as they were; the wait
        // cursor is shown meanwhile and taken down.
        QFETCH(Sorte, sorte);
        QVERIFY(ecrireOctets(fichierDefaut, "CM1\r\nZoé\r\n"));
        const QString verrou = fichierVerrou(fichierDefaut);
        creer(sorte, verrou, {}, detail::tailleMaximaleVerrou);
        // A folder is how a lock is made: one that holds something else than
        // its holder's file is no lock.
        if (sorte == Sorte::Dossier)
            QVERIFY(ecrireOctets(verrou + QStringLiteral("/notes.txt"), "à garder"));
        QList<bool> attentes;
        installerAttenteVerrou([&](bool attend) { attentes.append(attend); });
        const auto delais = detail::delaisVerrou();
        detail::reglerDelaisVerrou({std::chrono::milliseconds(400), std::chrono::milliseconds(100),
                                    std::chrono::milliseconds(100)});
        QElapsedTimer horloge;
        horloge.start();
        const LignesLues lu = lireRegistre(fichierDefaut);
        const Defaut ecrit = remplacer(fichierDefaut, {QStringLiteral("CE2")});
        const qint64 duree = horloge.elapsed();
        detail::reglerDelaisVerrou(delais);
        installerAttenteVerrou({});
        QCOMPARE(lu.defaut, Defaut::Occupe);
        QCOMPARE(ecrit, Defaut::Occupe);
        QVERIFY2(duree >= 800 && duree < 3000, qPrintable(QString::number(duree)));
        QCOMPARE(attentes, QList<bool>({true, false, true, false}));
        QVERIFY(messageDefaut(lu.defaut, fichierDefaut).contains(QStringLiteral("« DEFAUT.txt »")));
        QCOMPARE(octetsDe(fichierDefaut), QByteArray("CM1\r\nZoé\r\n"));
        QCOMPARE(octetsDe(QStringLiteral("../dehors.txt")), dehors);
        struct stat etat {};
        QCOMPARE(::lstat(QFile::encodeName(verrou).constData(), &etat), 0);
    }

    void verrouVideLaisseParUnCrash_data()
    {
        QTest::addColumn<bool>("dossier");
        QTest::addColumn<QString>("reste");
        QTest::newRow("dossier sans détenteur") << true << QString();
        QTest::newRow("dossier et fichier retiré encore ouvert") << true << QStringLiteral(".fuse_hidden0000002a00000001");
        QTest::newRow("fichier vide d'une version antérieure") << false << QString();
    }

    void verrouVideLaisseParUnCrash()
    {
        // Guards a copy killed between creating its lock and writing into
        // it, or whose holder's file a FUSE client kept under another name
        // as it was removed while open: the empty lock is taken over after a
        // moment, not after the stale delay of a lock that names its PC.
        QFETCH(bool, dossier);
        QFETCH(QString, reste);
        QVERIFY(dossier ? QDir().mkdir(fichierVerrou(fichierClasses)) : ecrireOctets(fichierVerrou(fichierClasses), {}));
        if (!reste.isEmpty())
            QVERIFY(ecrireOctets(fichierVerrou(fichierClasses) + u'/' + reste, "1\n"));
        const auto delais = detail::delaisVerrou();
        detail::reglerDelaisVerrou({std::chrono::milliseconds(8000), std::chrono::milliseconds(6000),
                                    std::chrono::milliseconds(300)});
        QElapsedTimer horloge;
        horloge.start();
        const Defaut ecrit = remplacer(fichierClasses, {QStringLiteral("CM1")});
        const qint64 duree = horloge.elapsed();
        detail::reglerDelaisVerrou(delais);
        QCOMPARE(ecrit, Defaut::Aucun);
        QVERIFY2(duree >= 300 && duree < 3000, qPrintable(QString::number(duree)));
        QCOMPARE(fichiersDuDossier(), QStringList(fichierClasses));
    }

    void verrouPerimeReprisEntreTemps()
    {
        // Guards the take-over of a stale lock against another PC that took
        // it over first: between the look that judged the lock stale and its
        // removal, the other PC removed it and made a fresh one of its own
        // (here a live process of this PC, never taken). That fresh lock is
        // not removed with the stale one: the rewrite waits for it, ends
        // busy, and its holder keeps it.
        QVERIFY(ecrireOctets(fichierClasses, "CM1\r\n"));
        QVERIFY(QDir().mkdir(fichierVerrou(fichierClasses)));
        QVERIFY(ecrireOctets(detenteurVerrou(fichierClasses), "4242\nTabulo\nposte-7\nautre-machine\njeton-perime\n"));
        const QByteArray frais = "1\nTabulo\n" + hotePoste() + '\n' + machinePoste() + "\njeton-frais\n";
        int fois = 0;
        detail::reglerAvantRetraitPerime([&] {
            if (++fois > 1)
                return;
            QVERIFY(QDir(fichierVerrou(fichierClasses)).removeRecursively());
            QVERIFY(QDir().mkdir(fichierVerrou(fichierClasses)));
            QVERIFY(ecrireOctets(detenteurVerrou(fichierClasses), frais));
        });
        const auto delais = detail::delaisVerrou();
        detail::reglerDelaisVerrou({std::chrono::milliseconds(800), std::chrono::milliseconds(200),
                                    std::chrono::milliseconds(100)});
        const Defaut ecrit = remplacer(fichierClasses, {QStringLiteral("CE2")});
        detail::reglerDelaisVerrou(delais);
        detail::reglerAvantRetraitPerime({});
        QCOMPARE(fois, 1);
        QCOMPARE(ecrit, Defaut::Occupe);
        QCOMPARE(octetsDe(detenteurVerrou(fichierClasses)), frais);
        QCOMPARE(octetsDe(fichierClasses), QByteArray("CM1\r\n"));
        QCOMPARE(fichiersDuDossier(), QStringList({fichierVerrou(fichierClasses), fichierClasses}));
    }

    void verrouPrisPendantUnePause_data()
    {
        QTest::addColumn<int>("operation");
        QTest::newRow("réécriture") << 0;
        QTest::newRow("ajout") << 1;
        QTest::newRow("suppression") << 2;
    }

    void verrouPrisPendantUnePause()
    {
        // Guards a PC that stalled past the stale delay while it held a
        // lock: meanwhile another PC took the lock over and holds it. No
        // rewrite, append or removal is committed under the lost lock, and
        // the other PC's lock is not removed with this one's.
        QFETCH(int, operation);
        const QByteArray avant = rec7.toLatin1() + "\r\n\r\n";
        QVERIFY(ecrireOctets(QStringLiteral("Zoé.txt"), avant));
        const QByteArray autre = "4242\nTabulo\nposte-7\nautre-machine\nautre-jeton\n";
        {
            const VerrouFichier tenu(QStringLiteral("Zoé.txt"));
            QCOMPARE(tenu.defaut(), Defaut::Aucun);
            QVERIFY(tenu.encoreTenu());
            QVERIFY(ecrireOctets(detenteurVerrou(QStringLiteral("Zoé.txt")), autre));
            const Defaut defaut = operation == 0 ? remplacerOctets(QStringLiteral("Zoé.txt"), "rien")
                                : operation == 1 ? ajouterPartie(QStringLiteral("Zoé.txt"), rec2)
                                                 : supprimerFichier(QStringLiteral("Zoé.txt"));
            QCOMPARE(defaut, Defaut::Occupe);
            QVERIFY(tenu.perdu());
            QVERIFY(!tenu.encoreTenu());
        }
        QCOMPARE(octetsDe(QStringLiteral("Zoé.txt")), avant);
        QCOMPARE(octetsDe(detenteurVerrou(QStringLiteral("Zoé.txt"))), autre);
        QCOMPARE(fichiersDuDossier(), QStringList({fichierVerrou(QStringLiteral("Zoé.txt")), QStringLiteral("Zoé.txt")}));
    }

    void changementReprisApresUnePause()
    {
        // Guards the register change of a PC that stalled: another PC took
        // its lock over, added a name and was done before it woke. The
        // change starts again from a fresh read: the other PC's name stays.
        QVERIFY(ecrireOctets(fichierClasses, "CM1\r\n"));
        int appels = 0;
        const ChangementRegistre changement =
            changerRegistre(fichierClasses, [&](const LignesLues &lu) -> std::optional<QStringList> {
                if (++appels == 1) {
                    // What the other PC did while this one was stopped here.
                    [&] {
                        QVERIFY(QDir(fichierVerrou(fichierClasses)).removeRecursively());
                        QVERIFY(ecrireOctets(fichierClasses, "CM1\r\nCE2\r\n"));
                    }();
                }
                return lu.lignes + QStringList{QStringLiteral("CM2")};
            });
        QCOMPARE(changement.defaut, Defaut::Aucun);
        QCOMPARE(appels, 2);
        QCOMPARE(lireRegistre(fichierClasses).lignes,
                 QStringList({QStringLiteral("CM1"), QStringLiteral("CE2"), QStringLiteral("CM2")}));
        QCOMPARE(fichiersDuDossier(), QStringList(fichierClasses));
    }

    void verrouPrisJusteAvantLeRenommage_data()
    {
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QByteArray>("avant");
        QTest::addColumn<QByteArray>("autrePoste");
        QTest::addColumn<QByteArray>("attendu");
        const QByteArray r7 = rec7.toLatin1() + "\r\n\r\n", r2 = rec2.toLatin1() + "\r\n\r\n";
        QTest::newRow("registre") << fichierClasses << QByteArray("CM1\r\n") << QByteArray("CM1\r\nCE2\r\n")
                                  << QByteArray("CM1\r\nCE2\r\nCM2\r\n");
        QTest::newRow("résultats") << QStringLiteral("Zoé.txt") << r7 << r7 + r7 << r7 + r7 + r2;
    }

    void verrouPrisJusteAvantLeRenommage()
    {
        // Guards a PC that stalled after its last look at its lock, just
        // before its change replaces the file: meanwhile another PC took the
        // lock over as stale (moved aside, and left there, as a share does
        // while the stalled PC still holds a file in it open), made its own
        // change and left. The late change does not replace the other PC's:
        // it starts again from a fresh read, both stay, and the lock left
        // aside goes.
        QFETCH(QString, fichier);
        QFETCH(QByteArray, avant);
        QFETCH(QByteArray, autrePoste);
        QFETCH(QByteArray, attendu);
        QVERIFY(ecrireOctets(fichier, avant));
        const QString verrou = fichierVerrou(fichier);
        int fois = 0;
        detail::reglerAvantValidation([&] {
            if (++fois > 1)
                return;
            const QString cote = QStringLiteral(".Tabulo-4242-autrepc0-pris0000.tmp");
            QVERIFY(QDir().rename(verrou, cote));
            QVERIFY(QFile::remove(cote + QStringLiteral("/detenteur")));
            QVERIFY(QDir().mkdir(verrou));
            QVERIFY(ecrireOctets(detenteurVerrou(fichier), "4242\nTabulo\nposte-7\nautre-machine\njeton\n"));
            QVERIFY(ecrireOctets(fichier, autrePoste));
            QVERIFY(QDir(verrou).removeRecursively());
        });
        const Defaut defaut = fichier == fichierClasses
                                ? changerRegistre(fichier, [](const LignesLues &lu) {
                                      return std::optional(lu.lignes + QStringList{QStringLiteral("CM2")});
                                  }).defaut
                                : ajouterPartie(fichier, rec2);
        detail::reglerAvantValidation({});
        QCOMPARE(fois, 2);
        QCOMPARE(defaut, Defaut::Aucun);
        QCOMPARE(octetsDe(fichier), attendu);
        QCOMPARE(fichiersDuDossier(), QStringList(fichier));
    }

    void verrouAttenduLaisseDeCote()
    {
        // Guards a copy that stalled while it waited on another PC's lock,
        // the holder's file open as it read it: the share refused the
        // holder the lock's removal, so the holder moved it aside and went.
        // Back, the waiting copy removes it, and takes the lock.
        QVERIFY(ecrireOctets(fichierClasses, "CM1\r\n"));
        const QString verrou = fichierVerrou(fichierClasses);
        const QString cote = QStringLiteral(".Tabulo-4242-autrepc0-pris0003.tmp");
        QVERIFY(QDir().mkdir(verrou));
        QVERIFY(ecrireOctets(detenteurVerrou(fichierClasses), "4242\nTabulo\nposte-7\nautre-machine\njeton\n"));
        installerAttenteVerrou([&](bool attend) {
            if (!attend)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(300)); // this PC stands still
            QVERIFY(QDir().rename(verrou, cote));
        });
        const auto delais = detail::delaisVerrou();
        detail::reglerDelaisVerrou({std::chrono::milliseconds(400), std::chrono::milliseconds(5000),
                                    std::chrono::milliseconds(100)});
        const Defaut ecrit = remplacer(fichierClasses, {QStringLiteral("CE2")});
        detail::reglerDelaisVerrou(delais);
        installerAttenteVerrou({});
        QCOMPARE(ecrit, Defaut::Aucun);
        QCOMPARE(octetsDe(fichierClasses), QByteArray("CE2\r\n"));
        QCOMPARE(fichiersDuDossier(), QStringList(fichierClasses));
    }

    void remplacementInterrompu_data()
    {
        QTest::addColumn<QByteArray>("avant");
        QTest::addColumn<QString>("prepare");
        QTest::addColumn<QStringList>("lignes");
        const QString remplacement = QStringLiteral(".Tabulo-2147483646-autrepc0-abcdefgh.remplace.tmp");
        const QStringList nouvelles{QStringLiteral("CM1"), QStringLiteral("CE2")};
        QTest::newRow("ancien fichier retiré") << QByteArray() << remplacement << nouvelles;
        QTest::newRow("ancien fichier encore là") << QByteArray("CM1\r\n") << remplacement
                                                  << QStringList(QStringLiteral("CM1"));
        QTest::newRow("fichier neuf jamais écrit")
            << QByteArray() << QStringLiteral(".Tabulo-2147483646-autrepc0-abcdefgh.tmp") << QStringList();
    }

    void remplacementInterrompu()
    {
        // Guards the register of a PC that died inside an SMB client's
        // replacement, which removes the old file before it renames the new
        // one: the new file, left in the dead copy's lock, is the only copy
        // of the class list. The next copy to take that lock puts it in
        // place. A change that was not that far (the old file still there,
        // or a file that never was) is dropped with the lock, as before.
        QFETCH(QByteArray, avant);
        QFETCH(QString, prepare);
        if (!avant.isEmpty())
            QVERIFY(ecrireOctets(fichierClasses, avant));
        const QString verrou = fichierVerrou(fichierClasses);
        QVERIFY(QDir().mkdir(verrou));
        // This PC's, of a process long gone: taken over at once.
        QVERIFY(ecrireOctets(detenteurVerrou(fichierClasses),
                             "2147483646\nTabulo\n" + hotePoste() + '\n' + machinePoste() + "\njeton\n"));
        QVERIFY(ecrireOctets(verrou + u'/' + prepare, "CM1\r\nCE2\r\n"));
        const LignesLues lu = lireRegistre(fichierClasses);
        QCOMPARE(lu.defaut, Defaut::Aucun);
        QTEST(lu.lignes, "lignes");
        QCOMPARE(fichiersDuDossier(), lu.absent ? QStringList() : QStringList(fichierClasses));
    }

    void verrouPerduLaisseDeCote_data()
    {
        QTest::addColumn<bool>("detenteurRetire");
        QTest::newRow("vidé") << true;
        QTest::newRow("encore à lui") << false;
    }

    void verrouPerduLaisseDeCote()
    {
        // Guards a copy that stalled while it held a file of its lock open:
        // the copy that took the lock over moved it aside, could not remove
        // it then, or not whole, and has gone. The stalled copy, finding its
        // lock lost, removes it, and any other lock moved aside and left
        // (here another holder's): none is anyone's any more.
        QFETCH(bool, detenteurRetire);
        const QString cote = QStringLiteral(".Tabulo-4242-autrepc0-pris0001.tmp");
        const QString autre = QStringLiteral(".Tabulo-4343-autrepc0-pris0002.tmp");
        QVERIFY(QDir().mkdir(autre));
        QVERIFY(ecrireOctets(autre + QStringLiteral("/detenteur"), "4343\nTabulo\nposte-8\nautre-machine\njeton\n"));
        {
            const VerrouFichier tenu(fichierClasses);
            QCOMPARE(tenu.defaut(), Defaut::Aucun);
            QVERIFY(QDir().rename(fichierVerrou(fichierClasses), cote));
            QVERIFY(!detenteurRetire || QFile::remove(cote + QStringLiteral("/detenteur")));
            QVERIFY(!tenu.encoreTenu());
        }
        QCOMPARE(fichiersDuDossier(), QStringList());
    }

    void dossierInjoignable_data()
    {
        QTest::addColumn<int>("erreur");
        QTest::newRow("client parti") << ENOTCONN;
        QTest::newRow("erreur d'entrée-sortie") << EIO;
    }

    void dossierInjoignable()
    {
        // Guards a PC whose client lost the server ("Transport endpoint is
        // not connected"): every look at a lock's name fails, with no "none"
        // and no "not allowed". The wait is paced (the processor stays
        // idle), shows the wait cursor, and ends within a few seconds with
        // what is true, the folder does not answer, never another computer
        // blamed; nothing changed.
        QFETCH(int, erreur);
        QVERIFY(ecrireOctets(fichierClasses, "CM1\r\n"));
        QList<bool> attentes;
        installerAttenteVerrou([&](bool attend) { attentes.append(attend); });
        const auto delais = detail::delaisVerrou();
        auto courts = delais;
        courts.injoignable = std::chrono::milliseconds(1500);
        detail::reglerDelaisVerrou(courts);
        detail::reglerPanneDossier(erreur);
        timespec processeurAvant {}, processeurApres {};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &processeurAvant);
        QElapsedTimer horloge;
        horloge.start();
        const LignesLues lu = lireRegistre(fichierClasses);
        const Defaut ecrit = remplacer(fichierClasses, {QStringLiteral("CE2")});
        const qint64 duree = horloge.elapsed();
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &processeurApres);
        detail::reglerPanneDossier(0);
        detail::reglerDelaisVerrou(delais);
        installerAttenteVerrou({});
        const qint64 processeur = (processeurApres.tv_sec - processeurAvant.tv_sec) * 1000
                                + (processeurApres.tv_nsec - processeurAvant.tv_nsec) / 1000000;
        QCOMPARE(lu.defaut, Defaut::Injoignable);
        QCOMPARE(ecrit, Defaut::Injoignable);
        QVERIFY2(duree >= 3000 && duree < 6000, qPrintable(QString::number(duree)));
        QVERIFY2(processeur < 300, qPrintable(QString::number(processeur)));
        QCOMPARE(attentes, QList<bool>({true, false, true, false}));
        const QString message = messageDefaut(ecrit, fichierClasses);
        QVERIFY(message.contains(QStringLiteral("ne répond pas")));
        QVERIFY(message.contains(QStringLiteral("« CLASSES.txt »")));
        QVERIFY(!message.contains(QStringLiteral("ordinateur")));
        QCOMPARE(octetsDe(fichierClasses), QByteArray("CM1\r\n"));
        QCOMPARE(fichiersDuDossier(), QStringList(fichierClasses));
    }

    void verrouLaisseParUnePanne_data()
    {
        QTest::addColumn<bool>("reprisDepuis");
        QTest::newRow("encore à lui") << false;
        QTest::newRow("repris par un autre poste") << true;
    }

    void verrouLaisseParUnePanne()
    {
        // Guards a release that the share failed (the server restarting
        // just then): this copy's lock stays, naming it, and the other PCs
        // would wait the stale delay for it. The copy's next operation, on
        // any file, removes it at once; a lock another PC has made at that
        // name since is left to it.
        QFETCH(bool, reprisDepuis);
        detail::reglerAvantValidation([] { detail::reglerPanneDossier(ENOTCONN); });
        const Defaut ecrit = remplacer(fichierClasses, {QStringLiteral("CM1")});
        detail::reglerAvantValidation({});
        detail::reglerPanneDossier(0);
        QCOMPARE(ecrit, Defaut::Aucun);
        const QString detenteur = detenteurVerrou(fichierClasses);
        QVERIFY(octetsDe(detenteur).startsWith(QByteArray::number(qint64(::getpid())) + "\nTabulo\n"));
        const QByteArray autre = "4242\nTabulo\nposte-7\nautre-machine\njeton\n";
        if (reprisDepuis)
            QVERIFY(ecrireOctets(detenteur, autre));
        QElapsedTimer horloge;
        horloge.start();
        QCOMPARE(lireRegistre(fichierDefaut).defaut, Defaut::Aucun);
        QVERIFY2(horloge.elapsed() < 1000, qPrintable(QString::number(horloge.elapsed())));
        if (reprisDepuis) {
            QCOMPARE(octetsDe(detenteur), autre);
            QVERIFY(QDir(fichierVerrou(fichierClasses)).removeRecursively());
        }
        QCOMPARE(fichiersDuDossier(), QStringList(fichierClasses));
        QCOMPARE(octetsDe(fichierClasses), QByteArray("CM1\r\n"));
    }
};

QTEST_APPLESS_MAIN(TestVerrouFichier)
#include "tst_verrou_fichier.moc"
