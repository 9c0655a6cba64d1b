// SPDX-License-Identifier: GPL-3.0-or-later
// Guards one data folder shared by several PCs at once: real processes, each
// a copy of this program, add students to one register, append records to
// one results file, add classes to "CLASSES.txt" and delete students of their
// own, all at the same time; at the end every name added is there once,
// every record is there and whole, and nothing else changed. A copy killed
// while it holds a lock, or a lock another PC left, holds the others up no
// longer than the stale delay; a lock held past the wait is an error, and
// the file is left as it was.
//
// By hand on a network share: TABULO_PARTAGES=/mnt/pc1/essai:/mnt/pc2/essai
// names one empty folder as each PC mounts it; the eight copies take the
// paths in turn, and the check reads through the first.

#include "EssaisFichiers.h"
#include "FichiersDonnees.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tabulo;
using namespace tabulo::essais;
using namespace tabulo::fichiers;
using namespace std::chrono_literals;

namespace {

const QString registre = QStringLiteral("ELEVESCM1.txt");
const QString partage = QStringLiteral("Partage.txt");
const QString depart = QStringLiteral("depart");

// The record of operation i of copy n: its table and duration say whose it
// is, so that the check finds each one.
ResultatPartie resultatDe(int poste, int i)
{
    return ResultatPartie{{}, 2 + poste % 8, i % 21, 50, 1000 * (poste + 1) + i, Date{13, 12, 2026}};
}

QString eleveDe(int poste, int i)
{
    return QStringLiteral("Élève %1-%2").arg(poste).arg(i);
}

QString classeDe(int poste, int i)
{
    return QStringLiteral("Classe %1-%2").arg(poste).arg(i);
}

// A read of the shared register without the name no copy deletes is a read
// of a file cut short or replaced half-way: said at once, by the copy that
// saw it, rather than found as lost names at the end.
void verifierLecture(const QString &fichier, const LignesLues &lu)
{
    static const bool prepare = QFileInfo::exists(QStringLiteral("Zoé.txt"));
    if (prepare && fichier == registre && !lu.lignes.contains(QStringLiteral("Ancien")))
        std::fprintf(stderr, "pid %lld: %s read without \"Ancien\": %lld lines, absent %d\n", qint64(::getpid()),
                     qPrintable(fichier), qint64(lu.lignes.size()), int(lu.absent));
}

// What the dialogs' OK does to a register: the names added join what is on
// disk now.
Defaut ajouterNom(const QString &fichier, const QString &nom)
{
    return changerRegistre(fichier, [&](const LignesLues &lu) -> std::optional<QStringList> {
               verifierLecture(fichier, lu);
               if (lu.lignes.contains(nom))
                   return std::nullopt;
               return lu.lignes + QStringList{nom};
           })
        .defaut;
}

Defaut retirerNom(const QString &fichier, const QString &nom)
{
    return changerRegistre(fichier, [&](const LignesLues &lu) -> std::optional<QStringList> {
               verifierLecture(fichier, lu);
               QStringList restants = lu.lignes;
               restants.removeAll(nom);
               return restants;
           })
        .defaut;
}

// The first fault of a few steps, with the file it concerns.
struct Echec
{
    Defaut defaut = Defaut::Aucun;
    QString fichier;
};

// A copy that stalled past the stale delay may find, on its return, its lock
// taken over and then be refused as busy: nothing is changed then, and the
// child is told to try again in a moment. The copies of the pause trials do
// as the child would, a few times, and say so; the others never do.
int essaisSiOccupe = 1;
int refusOccupe = 0;

Echec etapes(std::initializer_list<std::pair<QString, std::function<Defaut()>>> liste)
{
    for (const auto &[fichier, etape] : liste) {
        Defaut defaut = etape();
        for (int essai = 1; defaut == Defaut::Occupe && essai < essaisSiOccupe; ++essai) {
            ++refusOccupe;
            defaut = etape();
        }
        if (defaut != Defaut::Aucun)
            return {defaut, fichier};
    }
    return {};
}

// Operation i of a copy, by i % 4: a student added to the shared register
// with a game in their own results file; a record appended to the shared
// results file; a class added to "CLASSES.txt"; the student added three
// operations before deleted, register line and results file, every other
// time.
Echec operation(int poste, int i)
{
    const QString resultats = fichierResultats(eleveDe(poste, i % 4 == 3 ? i - 3 : i));
    switch (i % 4) {
    case 0:
        return etapes({{registre, [&] { return ajouterNom(registre, eleveDe(poste, i)); }},
                       {resultats, [&] { return ajouterPartie(resultats, construireEnregistrement(resultatDe(poste, i))); }}});
    case 1:
        return etapes({{partage, [&] { return ajouterPartie(partage, construireEnregistrement(resultatDe(poste, i))); }}});
    case 2:
        return etapes({{fichierClasses, [&] { return ajouterNom(fichierClasses, classeDe(poste, i)); }}});
    default:
        if (i % 8 != 3)
            return {};
        return etapes({{registre, [&] { return retirerNom(registre, eleveDe(poste, i - 3)); }},
                       {resultats, [&] { return supprimerFichier(resultats); }}});
    }
}

bool supprime(int i)
{
    return i % 8 == 0;
}

// One copy: waits for the start file, so that all run at once, then runs
// its operations. Exits 1 at the first that fails.
int poste(int argc, char *argv[])
{
    const int n = std::atoi(argv[2]);
    const int nombre = std::atoi(argv[3]);
    if (argc > 5)
        detail::reglerDelaisVerrou({std::chrono::milliseconds(std::atoi(argv[4])),
                                    std::chrono::milliseconds(std::atoi(argv[5]))});
    // A PC of its own: its locks are another PC's to the other copies.
    if (argc > 6)
        detail::reglerPoste(argv[6], argv[6]);
    if (argc > 7)
        essaisSiOccupe = std::atoi(argv[7]);
    while (!QFileInfo::exists(depart))
        std::this_thread::sleep_for(1ms);
    for (int i = 0; i < nombre; ++i) {
        if (const Echec echec = operation(n, i); echec.defaut != Defaut::Aucun) {
            std::fprintf(stderr, "copy %d: operation %d failed: %s\n", n, i,
                         qPrintable(messageDefaut(echec.defaut, echec.fichier)));
            return 1;
        }
    }
    if (refusOccupe > 0)
        std::fprintf(stderr, "copy %d: refused as busy %d times, and tried again\n", n, refusOccupe);
    return 0;
}

// A copy that takes the lock of a file, says so on its standard output, and
// keeps it until killed.
int tenir(char *argv[])
{
    const VerrouFichier verrou(QString::fromLocal8Bit(argv[2]));
    std::puts(verrou.defaut() == Defaut::Aucun ? "tenu" : "refuse");
    std::fflush(stdout);
    for (;;)
        std::this_thread::sleep_for(1s);
}

// Copies of this program, started in the current folder.
class Postes
{
public:
    void lancer(const QStringList &arguments, const QString &dossier = QString())
    {
        auto *copie = new QProcess;
        copie->setWorkingDirectory(dossier);
        copie->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        copie->start(QCoreApplication::applicationFilePath(), arguments);
        m_copies.emplace_back(copie);
    }
    QProcess &operator[](std::size_t i) { return *m_copies[i]; }
    // Only a copy still running: one that has ended has no process id, and
    // kill(0) would end this test's whole process group, ctest included.
    void tuer(std::size_t i)
    {
        const qint64 pid = m_copies[i]->processId();
        if (m_copies[i]->state() != QProcess::NotRunning && pid > 0)
            ::kill(pid_t(pid), SIGKILL);
    }
    // Waiting for one copy may already have seen another end, and
    // waitForFinished() is false for a copy that has.
    bool attendre(std::size_t i, int millisecondes)
    {
        QProcess &copie = *m_copies[i];
        return copie.state() == QProcess::NotRunning || copie.waitForFinished(millisecondes);
    }
    ~Postes()
    {
        for (auto &copie : m_copies) {
            if (copie->state() != QProcess::NotRunning) {
                copie->kill();
                copie->waitForFinished();
            }
        }
    }
    std::size_t size() const { return m_copies.size(); }

private:
    std::vector<std::unique_ptr<QProcess>> m_copies;
};

// The records of a results file, checked whole: record, empty line, and so
// on, nothing else.
QList<Enregistrement> enregistrementsEntiers(const QString &fichier)
{
    const LignesLues lu = lireResultats(fichier);
    QList<Enregistrement> enregistrements;
    for (qsizetype i = 0; i < lu.lignes.size(); i += 2) {
        const auto enregistrement = lireEnregistrement(lu.lignes[i]);
        if (!enregistrement || i + 1 >= lu.lignes.size() || !lu.lignes[i + 1].isEmpty()) {
            qWarning() << fichier << "line" << i << "is no whole record:" << lu.lignes[i];
            return {};
        }
        enregistrements.append(*enregistrement);
    }
    return enregistrements;
}

// What no lock (a folder), temporary file or lock taken aside as stale may
// outlive. A network file system's own names for files deleted while open
// (".nfs…", ".fuse_hidden…") are its to remove.
QStringList fichiersCaches()
{
    return QDir()
        .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
        .filter(QRegularExpression(QStringLiteral("^\\.(?!nfs|fuse_hidden)")));
}

// Those, a folder with what it holds, to tell what left it.
QString fichiersCachesDecrits()
{
    QStringList decrits;
    for (const QString &nom : fichiersCaches()) {
        const QStringList dedans = QDir(nom).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        QString decrit = QFileInfo(nom).isDir() ? nom + QStringLiteral("/ [") + dedans.join(u' ') + u']' : nom;
        // Whose lock it was: its holder's process and PC.
        if (dedans.contains(QLatin1String(fichierDetenteur))) {
            const QList<QByteArray> lignes = octetsDe(nom + u'/' + QLatin1String(fichierDetenteur)).split('\n');
            if (lignes.size() > 2)
                decrit += QStringLiteral(" held by %1 on %2").arg(QString::fromLatin1(lignes[0]), QString::fromLatin1(lignes[2]));
        }
        decrits << decrit;
    }
    return decrits.join(u' ');
}

// Where records are missing: the shared results file read again a moment
// later through each PC's mount, with the count of records there and which
// of the missing ones it holds. Tells a record lost on the server from a
// read through one mount that was not yet up to date.
QString relecture(const QSet<QString> &manquants)
{
    std::this_thread::sleep_for(2s);
    QStringList dossiers = qEnvironmentVariable("TABULO_PARTAGES").split(u':', Qt::SkipEmptyParts);
    if (dossiers.isEmpty())
        dossiers << QDir::currentPath();
    QStringList lus;
    for (const QString &dossier : std::as_const(dossiers)) {
        const QString texte = QString::fromLatin1(octetsDe(dossier + u'/' + partage));
        const auto presents = std::count_if(manquants.cbegin(), manquants.cend(),
                                            [&](const QString &e) { return texte.contains(e); });
        lus << QStringLiteral("%1: %2 records, %3 of the missing")
                   .arg(dossier)
                   .arg(texte.count(QStringLiteral("\r\n\r\n")))
                   .arg(presents);
    }
    return lus.join(QStringLiteral("; "));
}

// What copies × operations leave behind, checked whole: every name added
// there once, every record there and whole, the deleted students gone with
// their results, nothing else changed, and no lock or temporary file left.
void verifierTout(int copies, int operations, const QByteArray &temoin)
{
    QStringList eleves{QStringLiteral("Ancien"), QStringLiteral("Zoé")};
    QStringList classes{QStringLiteral("CM1")};
    QSet<QString> enregistrementsAttendus;
    for (int n = 0; n < copies; ++n) {
        for (int i = 0; i < operations; ++i) {
            if (i % 4 == 0 && !supprime(i))
                eleves.append(eleveDe(n, i));
            if (i % 4 == 1)
                enregistrementsAttendus.insert(construireEnregistrement(resultatDe(n, i)));
            if (i % 4 == 2)
                classes.append(classeDe(n, i));
            // A deleted student's results went with them; a kept one's stay whole.
            if (i % 4 == 0) {
                const QString resultats = fichierResultats(eleveDe(n, i));
                QCOMPARE(QFileInfo::exists(resultats), !supprime(i));
                if (!supprime(i))
                    QCOMPARE(enregistrementsEntiers(resultats),
                             QList<Enregistrement>{*lireEnregistrement(construireEnregistrement(resultatDe(n, i)))});
            }
        }
    }
    QStringList surDisque = lireRegistre(registre).lignes;
    surDisque.sort();
    eleves.sort();
    QCOMPARE(surDisque, eleves);
    QStringList classesSurDisque = lireRegistre(fichierClasses).lignes;
    classesSurDisque.sort();
    classes.sort();
    QCOMPARE(classesSurDisque, classes);

    const QList<Enregistrement> lus = enregistrementsEntiers(partage);
    QSet<QString> enregistrementsLus;
    for (const Enregistrement &e : lus)
        enregistrementsLus.insert(construireEnregistrement(e.resultat()));
    // Named when they differ: which copy's record went, or came twice, is
    // where a loss on the share is looked for.
    const QSet<QString> manquants = QSet<QString>(enregistrementsAttendus).subtract(enregistrementsLus);
    const QSet<QString> enTrop = QSet<QString>(enregistrementsLus).subtract(enregistrementsAttendus);
    const bool entiers = manquants.isEmpty() && enTrop.isEmpty() && lus.size() == enregistrementsAttendus.size();
    QVERIFY2(entiers, qPrintable(QStringLiteral("%1 records read for %2; missing: %3; not written: %4; read again: %5")
                                     .arg(lus.size())
                                     .arg(enregistrementsAttendus.size())
                                     .arg(QStringList(manquants.values()).join(QStringLiteral(" | ")),
                                          QStringList(enTrop.values()).join(QStringLiteral(" | ")),
                                          entiers ? QString() : relecture(manquants))));

    QCOMPARE(octetsDe(QStringLiteral("Zoé.txt")), temoin);
    QVERIFY2(fichiersCaches().isEmpty(), qPrintable(fichiersCachesDecrits()));
}

// The folder as the copies start on it: a register, the class register and a
// student's results that no operation touches.
QByteArray preparer()
{
    const QByteArray temoin = "\x20" "7    15    92    150   05/03/2008\r\n\r\n";
    if (!ecrireOctets(registre, lignesCRLF({QStringLiteral("Ancien"), QStringLiteral("Zoé")}))
        || !ecrireOctets(fichierClasses, lignesCRLF({QStringLiteral("CM1")}))
        || !ecrireOctets(QStringLiteral("Zoé.txt"), temoin))
        return {};
    return temoin;
}

// A milliseconds figure of the environment, or the default.
int reglage(const char *nom, int defaut)
{
    bool lu = false;
    const int valeur = qEnvironmentVariableIntValue(nom, &lu);
    return lu ? valeur : defaut;
}

} // namespace

class TestPlusieursPostes : public QObject
{
    Q_OBJECT

private slots:
    void huitCopiesEnMemeTemps();
    void copieTueeEnPlein();
    void verrouLaisseParUnAutrePoste();
    void verrouTenuTropLongtemps();
    void posteEnPause();
    void clientDuPartageTue();
};

void TestPlusieursPostes::huitCopiesEnMemeTemps()
{
    // Eight copies of 200 operations on one folder: nothing lost, nothing
    // twice, nothing torn, and what was there before stays.
    constexpr int copies = 8;
    constexpr int operations = 200;
    DossierDeTravail dossier;
    const QStringList partages = qEnvironmentVariable("TABULO_PARTAGES").split(u':', Qt::SkipEmptyParts);
    if (!partages.isEmpty()) {
        QVERIFY(QDir(partages.first()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        QVERIFY(QDir::setCurrent(partages.first()));
    }
    const QByteArray temoin = preparer();
    QVERIFY(!temoin.isEmpty());

    Postes postes;
    for (int n = 0; n < copies; ++n)
        postes.lancer({QStringLiteral("--poste"), QString::number(n), QString::number(operations)},
                      partages.isEmpty() ? QString() : partages[n % partages.size()]);
    QVERIFY(ecrireOctets(depart, {}));
    for (std::size_t n = 0; n < postes.size(); ++n) {
        QVERIFY(postes.attendre(n, 600000));
        QCOMPARE(postes[n].exitStatus(), QProcess::NormalExit);
        QCOMPARE(postes[n].exitCode(), 0);
    }

    verifierTout(copies, operations, temoin);
    if (QTest::currentTestFailed())
        return;
    if (!partages.isEmpty())
        QDir::setCurrent(dossier.chemin());
}

void TestPlusieursPostes::copieTueeEnPlein()
{
    // A copy killed while it holds the lock of the shared results file, and
    // another killed at a random moment of its run: the others finish, the
    // killed copy's records are whole and have no gap, and a file killed
    // half-way is no file torn.
    DossierDeTravail dossier;
    Postes postes;
    postes.lancer({QStringLiteral("--tenir"), partage});
    QVERIFY(postes[0].waitForReadyRead(10000));
    QCOMPARE(postes[0].readLine().trimmed(), QByteArray("tenu"));
    QVERIFY(QFileInfo::exists(fichierVerrou(partage)));
    postes.tuer(0);
    QVERIFY(postes.attendre(0, 10000));
    QVERIFY(QFileInfo::exists(fichierVerrou(partage))); // left behind, as after a crash

    constexpr int operations = 120;
    for (int n = 1; n <= 4; ++n)
        postes.lancer({QStringLiteral("--poste"), QString::number(n), QString::number(operations)});
    QVERIFY(ecrireOctets(depart, {}));
    // Printed, and taken from TABULO_DELAI_TUER when given, so that a
    // failure can be replayed.
    const int delai = reglage("TABULO_DELAI_TUER", QRandomGenerator::global()->bounded(50, 300));
    qInfo("copy 1 killed after %d ms (TABULO_DELAI_TUER=%d replays it)", delai, delai);
    QTest::qWait(delai);
    postes.tuer(1);
    for (std::size_t n = 2; n < postes.size(); ++n) {
        QVERIFY(postes.attendre(n, 60000));
        QCOMPARE(postes[n].exitStatus(), QProcess::NormalExit);
        QCOMPARE(postes[n].exitCode(), 0);
    }

    const QList<Enregistrement> lus = enregistrementsEntiers(partage);
    QVERIFY(!lus.isEmpty());
    QMap<int, QList<int>> parCopie;
    for (const Enregistrement &e : lus)
        parCopie[e.secondes / 1000 - 1].append(e.secondes % 1000);
    for (int n = 2; n <= 4; ++n)
        QCOMPARE(parCopie.value(n).size(), operations / 4);
    const QList<int> tuee = parCopie.value(1);
    for (qsizetype k = 0; k < tuee.size(); ++k)
        QCOMPARE(tuee[k], int(4 * k + 1));
    const LignesLues eleves = lireRegistre(registre);
    QCOMPARE(eleves.defaut, Defaut::Aucun);
    for (const QString &nom : eleves.lignes)
        QVERIFY2(nom.startsWith(QStringLiteral("Élève ")), qPrintable(nom));
}

void TestPlusieursPostes::verrouLaisseParUnAutrePoste()
{
    // A lock another PC left when it crashed (its host is not this one, so
    // no process can be asked about): taken over once seen unchanged for the
    // stale delay, within the wait, never before.
    DossierDeTravail dossier;
    const auto avant = detail::delaisVerrou();
    detail::reglerDelaisVerrou({3000ms, 600ms});
    QVERIFY(ecrireOctets(fichierVerrou(partage), "4242\ntabulo\nposte-7\nautre-machine\nautre-demarrage\n"));
    QElapsedTimer horloge;
    horloge.start();
    const Defaut defaut = ajouterPartie(partage, construireEnregistrement(resultatDe(0, 1)));
    const qint64 duree = horloge.elapsed();
    detail::reglerDelaisVerrou(avant);
    QCOMPARE(defaut, Defaut::Aucun);
    QVERIFY2(duree >= 600 && duree < 3000, qPrintable(QString::number(duree)));
    QCOMPARE(enregistrementsEntiers(partage).size(), 1);
    QVERIFY2(fichiersCaches().isEmpty(), qPrintable(fichiersCachesDecrits()));
}

void TestPlusieursPostes::verrouTenuTropLongtemps()
{
    // A live copy holding the lock past the wait: every change gives up
    // with Occupe and leaves the files as they were; the lock, still held,
    // is not taken from it however long it lasts.
    DossierDeTravail dossier;
    const QByteArray avant = lignesCRLF({QStringLiteral("Ancien")});
    QVERIFY(ecrireOctets(registre, avant));
    Postes postes;
    postes.lancer({QStringLiteral("--tenir"), registre});
    QVERIFY(postes[0].waitForReadyRead(10000));
    QCOMPARE(postes[0].readLine().trimmed(), QByteArray("tenu"));

    const auto delais = detail::delaisVerrou();
    detail::reglerDelaisVerrou({500ms, 200ms});
    QElapsedTimer horloge;
    horloge.start();
    const bool ajoute = ajouterNom(registre, QStringLiteral("Nouveau")) == Defaut::Aucun;
    const LignesLues lu = lireRegistre(registre);
    const Defaut remplace = remplacer(registre, {QStringLiteral("Autre")});
    const bool efface = supprimer(registre);
    const qint64 duree = horloge.elapsed();
    detail::reglerDelaisVerrou(delais);

    QVERIFY(!ajoute);
    QCOMPARE(lu.defaut, Defaut::Occupe);
    QCOMPARE(remplace, Defaut::Occupe);
    QVERIFY(!efface);
    QVERIFY2(duree >= 4 * 500 && duree < 4 * 500 + 2000, qPrintable(QString::number(duree)));
    QCOMPARE(octetsDe(registre), avant);
    QVERIFY(messageDefaut(Defaut::Occupe, registre).contains(QStringLiteral("autre fenêtre du jeu ouverte sur cet ordinateur")));
}

void TestPlusieursPostes::posteEnPause()
{
    // Two PCs (two copies, each told it is a PC of its own) change the same
    // files; a moment in, the first is stopped past the stale delay, so that
    // the second takes its lock over, then goes on from where it stopped, as
    // a PC that froze or lost the network for a while. Nothing is lost,
    // nothing deleted comes back, and neither fails but for a refusal as
    // busy, which changes nothing and is tried again (etapes()).
    // TABULO_PARTAGES names the folder as each PC mounts it (else both work
    // in one local folder); TABULO_ESSAIS_PAUSE trials (1), after
    // TABULO_DEBUT_PAUSE ms (random, 20 to 300 locally, 500 to 3000 on a
    // share), with TABULO_ATTENTE and TABULO_PERIME as the lock's delays
    // (3000 and 1500 ms; 12000 and 10000 are the program's). The pause lasts
    // the stale delay and 1.5 s more.
    const QStringList partages = qEnvironmentVariable("TABULO_PARTAGES").split(u':', Qt::SkipEmptyParts);
    const int essais = reglage("TABULO_ESSAIS_PAUSE", 1);
    const int attente = reglage("TABULO_ATTENTE", 3000);
    const int perime = reglage("TABULO_PERIME", 1500);
    constexpr int operations = 200;
    for (int essai = 1; essai <= essais; ++essai) {
        DossierDeTravail dossier;
        if (!partages.isEmpty()) {
            QVERIFY(QDir(partages.first()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
            QVERIFY(QDir::setCurrent(partages.first()));
        }
        const QByteArray temoin = preparer();
        QVERIFY(!temoin.isEmpty());
        Postes postes;
        for (int n = 0; n < 2; ++n)
            postes.lancer({QStringLiteral("--poste"), QString::number(n), QString::number(operations),
                           QString::number(attente), QString::number(perime), QStringLiteral("pc%1").arg(n + 1),
                           QStringLiteral("3")},
                          partages.isEmpty() ? QString() : partages[n % partages.size()]);
        const int debut = reglage("TABULO_DEBUT_PAUSE", partages.isEmpty() ? QRandomGenerator::global()->bounded(20, 300)
                                                                           : QRandomGenerator::global()->bounded(500, 3000));
        qInfo("trial %d of %d: copy 0 stopped after %d ms for %d ms (TABULO_DEBUT_PAUSE=%d replays it)", essai, essais,
              debut, perime + 1500, debut);
        QVERIFY(ecrireOctets(depart, {}));
        QTest::qWait(debut);
        const qint64 pid = postes[0].processId();
        const bool arretee = postes[0].state() != QProcess::NotRunning && pid > 0 && ::kill(pid_t(pid), SIGSTOP) == 0;
        if (arretee) {
            QTest::qWait(perime + 1500);
            ::kill(pid_t(pid), SIGCONT);
        } else {
            qInfo("copy 0 had already finished");
        }
        for (std::size_t n = 0; n < postes.size(); ++n) {
            QVERIFY(postes.attendre(n, 600000));
            QCOMPARE(postes[n].exitStatus(), QProcess::NormalExit);
            QCOMPARE(postes[n].exitCode(), 0);
        }
        verifierTout(2, operations, temoin);
        if (QTest::currentTestFailed())
            return;
        // Emptied for the next trial: the check asks for an empty folder.
        if (!partages.isEmpty()) {
            QDir partage(partages.first());
            for (const QString &nom : partage.entryList(QDir::Files | QDir::Hidden | QDir::System))
                QVERIFY(partage.remove(nom));
            QVERIFY(QDir::setCurrent(dossier.chemin()));
        }
    }
}

void TestPlusieursPostes::clientDuPartageTue()
{
    // A PC whose client of the share died under it: every call on the
    // mount fails at once ("Transport endpoint is not connected"). A read
    // and a rewrite of a register each end within a few seconds, the
    // processor idle meanwhile, saying that the class folder does not
    // answer; no other computer is blamed. TABULO_PARTAGES names the folder
    // through that mount, TABULO_CLIENT_A_TUER the client's processes,
    // killed here once the folder is this copy's working directory
    // (partage.sh).
    const QStringList partages = qEnvironmentVariable("TABULO_PARTAGES").split(u':', Qt::SkipEmptyParts);
    const QStringList clients = qEnvironmentVariable("TABULO_CLIENT_A_TUER").split(u' ', Qt::SkipEmptyParts);
    if (partages.isEmpty() || clients.isEmpty())
        QSKIP("needs a mount and its client's pid (TABULO_PARTAGES, TABULO_CLIENT_A_TUER): partage.sh gives them");
    DossierDeTravail dossier;
    QVERIFY(QDir::setCurrent(partages.first()));
    QCOMPARE(remplacer(registre, {QStringLiteral("Zoé")}), Defaut::Aucun);
    for (const QString &client : clients)
        QCOMPARE(::kill(pid_t(client.toLongLong()), SIGKILL), 0);
    struct stat etat {};
    QTRY_VERIFY_WITH_TIMEOUT(::lstat("sonde", &etat) != 0 && errno == ENOTCONN, 10000);
    rusage avant {}, apres {};
    ::getrusage(RUSAGE_SELF, &avant);
    QElapsedTimer horloge;
    horloge.start();
    const LignesLues lu = lireRegistre(registre);
    const qint64 lecture = horloge.restart();
    const Defaut ecrit = remplacer(registre, {QStringLiteral("Zoé"), QStringLiteral("Léa")});
    const qint64 ecriture = horloge.elapsed();
    ::getrusage(RUSAGE_SELF, &apres);
    const auto ms = [](const timeval &t) { return qint64(t.tv_sec) * 1000 + t.tv_usec / 1000; };
    const qint64 processeur = ms(apres.ru_utime) + ms(apres.ru_stime) - ms(avant.ru_utime) - ms(avant.ru_stime);
    qInfo("dead mount: read %lld ms, rewrite %lld ms, %lld ms of processor", lecture, ecriture, processeur);
    QVERIFY(QDir::setCurrent(dossier.chemin()));
    QCOMPARE(lu.defaut, Defaut::Injoignable);
    QCOMPARE(ecrit, Defaut::Injoignable);
    QVERIFY2(lecture < 8000 && ecriture < 8000, qPrintable(QStringLiteral("%1 %2").arg(lecture).arg(ecriture)));
    QVERIFY2(processeur < 1000, qPrintable(QString::number(processeur)));
    QVERIFY(!messageDefaut(ecrit, registre).contains(QStringLiteral("autre ordinateur")));
}

int main(int argc, char *argv[])
{
    if (argc > 3 && std::strcmp(argv[1], "--poste") == 0)
        return poste(argc, argv);
    if (argc > 2 && std::strcmp(argv[1], "--tenir") == 0)
        return tenir(argv);
    QCoreApplication application(argc, argv);
    TestPlusieursPostes test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_plusieurs_postes.moc"
