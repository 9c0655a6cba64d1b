// SPDX-License-Identifier: GPL-3.0-or-later
// What the lock files of a shared data folder cost:
//   tabulo_verrous [FOIS] [DOSSIER]
//   tabulo_verrous --court FOIS DOSSIER (see court(); partage.sh --banc)
// In DOSSIER (a scratch folder under the current one by default; give a
// mounted share to measure it), FOIS times each (400 by default):
//  - one operation with its lock, against the same operation run while the
//    lock is already held (so without taking it): appending a record to a
//    results file, rewriting a register of 30 names, reading a results file
//    of 200 games; medians, 95th percentile and maximum, in microseconds;
//  - the file work at the end of a game (the record and the 20 answers of
//    the facts file), budget 50 ms at the 95th percentile, 100 ms on a share
//    (DOSSIER given);
//  - 8 processes at once, 200 mixed operations each on the same files (a
//    student added to one register, a record appended to one results file,
//    a class added to "CLASSES.txt"), against 1 process doing all 1,600:
//    the wall time and the operations per second.
// Exits with 1 when the end of a game is over budget (95th percentile).

#include "FichierFaits.h"
#include "FichiersDonnees.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace tabulo;
using namespace tabulo::fichiers;

namespace {

const QString resultats = QStringLiteral("Zoé Martin.txt");
const QString registre = QStringLiteral("ELEVESCM1.txt");

struct Mesure
{
    double mediane = 0;
    double p95 = 0;
    double max = 0;
};

Mesure mesurer(int fois, const std::function<void()> &operation)
{
    std::vector<double> durees;
    durees.reserve(std::size_t(fois));
    QElapsedTimer horloge;
    for (int i = 0; i < fois; ++i) {
        horloge.start();
        operation();
        durees.push_back(double(horloge.nsecsElapsed()) / 1000.0);
    }
    std::sort(durees.begin(), durees.end());
    return {durees[durees.size() / 2], durees[durees.size() * 95 / 100], durees.back()};
}

void ligne(const char *quoi, const Mesure &avec, const Mesure &sans)
{
    std::printf("%-38s %9.0f %9.0f %9.0f %9.0f %9.0f %+9.0f\n", quoi, avec.mediane, avec.p95, avec.max, sans.mediane,
                sans.p95, avec.mediane - sans.mediane);
}

ResultatPartie partie(int i)
{
    return ResultatPartie{{}, 2 + i % 8, i % 21, 50 + i % 50, 100 + i % 900, Date{13, 12, 2026}};
}

std::vector<ReponseFait> reponses()
{
    std::vector<ReponseFait> vingt;
    for (int i = 0; i < 20; ++i) {
        ReponseFait r;
        r.date = Date{13, 12, 2026};
        r.fait = Fait{7, 1 + i % 9};
        r.reponse = r.fait.produit();
        r.juste = true;
        r.premiere = true;
        r.millisecondes = 1500 + i;
        vingt.push_back(r);
    }
    return vingt;
}

// Operation i of a copy: the same mix as the test of several copies.
bool operation(int poste, int i)
{
    switch (i % 3) {
    case 0: {
        const QString nom = QStringLiteral("Élève %1-%2").arg(poste).arg(i);
        return changerRegistre(registre,
                               [&](const LignesLues &lu) -> std::optional<QStringList> {
                                   return lu.lignes + QStringList{nom};
                               })
                   .defaut
            == Defaut::Aucun;
    }
    case 1:
        return ajouterPartie(resultats, construireEnregistrement(partie(i))) == Defaut::Aucun;
    default: {
        const QString classe = QStringLiteral("Classe %1-%2").arg(poste).arg(i);
        return changerRegistre(fichierClasses,
                               [&](const LignesLues &lu) -> std::optional<QStringList> {
                                   return lu.lignes + QStringList{classe};
                               })
                   .defaut
            == Defaut::Aucun;
    }
    }
}

// copies processes of n operations each, started together; the wall time in
// milliseconds, or a negative one when an operation failed.
double ensemble(int copies, int n)
{
    QFile::remove(registre);
    QFile::remove(resultats);
    QFile::remove(fichierClasses);
    int tube[2];
    if (::pipe(tube) != 0)
        return -1;
    std::vector<pid_t> enfants;
    for (int c = 0; c < copies; ++c) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(tube[1]);
            char go;
            if (::read(tube[0], &go, 1) != 0) // the end of the pipe, once the parent closes it
                ::_exit(2);
            for (int i = 0; i < n; ++i) {
                if (!operation(c, i)) {
                    std::fprintf(stderr, "process %d: operation %d failed\n", c, i);
                    ::_exit(1);
                }
            }
            ::_exit(0);
        }
        enfants.push_back(pid);
    }
    ::close(tube[0]);
    QElapsedTimer horloge;
    horloge.start();
    ::close(tube[1]); // every child's read returns at once: go
    bool reussi = true;
    for (pid_t pid : enfants) {
        int etat = 0;
        ::waitpid(pid, &etat, 0);
        reussi = reussi && WIFEXITED(etat) && WEXITSTATUS(etat) == 0;
    }
    return reussi ? double(horloge.nsecsElapsed()) / 1e6 : -1;
}

// tabulo_verrous --court FOIS DOSSIER: the two figures the share is judged
// by, one line each in milliseconds (median, p95, max), for partage.sh to set
// beside those of another folder.
int court(int fois, const QString &dossier)
{
    QTemporaryDir brouillon(dossier + QStringLiteral("/tabulo-verrous-XXXXXX"));
    if (!brouillon.isValid() || !QDir::setCurrent(brouillon.path())) {
        std::fprintf(stderr, "no scratch folder in %s\n", qPrintable(dossier));
        return 2;
    }
    QStringList trente;
    for (int i = 0; i < 30; ++i)
        trente << QStringLiteral("Élève numéro %1").arg(i);
    const std::vector<ReponseFait> vingt = reponses();
    int n = 0;
    bool reussi = true;
    const Mesure fin = mesurer(fois, [&] {
        reussi = ajouterPartie(resultats, construireEnregistrement(partie(n++))) == Defaut::Aucun && reussi;
        reussi = ajouterFaits(fichierFaits(QStringLiteral("Zoé Martin")), vingt) && reussi;
    });
    const Mesure reecriture = mesurer(fois, [&] { reussi = remplacer(registre, trente) == Defaut::Aucun && reussi; });
    std::printf("fin %.1f %.1f %.1f\n", fin.mediane / 1000, fin.p95 / 1000, fin.max / 1000);
    std::printf("reecriture %.1f %.1f %.1f\n", reecriture.mediane / 1000, reecriture.p95 / 1000, reecriture.max / 1000);
    QDir::setCurrent(dossier);
    return reussi ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc > 3 && std::strcmp(argv[1], "--court") == 0)
        return court(std::max(20, std::atoi(argv[2])), QString::fromLocal8Bit(argv[3]));
    const int fois = argc > 1 ? std::max(20, std::atoi(argv[1])) : 400;
    QTemporaryDir brouillon(argc > 2 ? QString::fromLocal8Bit(argv[2]) + QStringLiteral("/tabulo-verrous-XXXXXX")
                                     : QDir::current().filePath(QStringLiteral("tabulo-verrous-XXXXXX")));
    if (!brouillon.isValid() || !QDir::setCurrent(brouillon.path())) {
        std::fprintf(stderr, "no scratch folder\n");
        return 2;
    }
    std::printf("folder: %s, %d times each\n\n", qPrintable(brouillon.path()), fois);
    std::printf("%-38s %9s %9s %9s %9s %9s %9s\n", "operation (microseconds)", "locked", "p95", "max", "unlocked",
                "p95", "lock");

    QStringList trente;
    for (int i = 0; i < 30; ++i)
        trente << QStringLiteral("Élève numéro %1").arg(i);
    int n = 0;
    const auto ajout = [&] { ajouterPartie(resultats, construireEnregistrement(partie(n++))); };
    const auto reecriture = [&] { remplacer(registre, trente); };
    const auto lecture = [&] { lireResultatsEntiers(QStringLiteral("Lu.txt")); };
    for (int i = 0; i < 200; ++i)
        ajouterPartie(QStringLiteral("Lu.txt"), construireEnregistrement(partie(i)));

    const auto paire = [&](const char *quoi, const QString &fichier, const std::function<void()> &operation) {
        const Mesure avec = mesurer(fois, operation);
        Mesure sans;
        {
            const VerrouFichier tenu(fichier); // held: the operation's own is the same, not taken again
            sans = mesurer(fois, operation);
        }
        ligne(quoi, avec, sans);
    };
    paire("append a record", resultats, ajout);
    paire("rewrite a register of 30 names", registre, reecriture);
    paire("read a results file of 200 games", QStringLiteral("Lu.txt"), lecture);

    const std::vector<ReponseFait> vingt = reponses();
    const Mesure fin = mesurer(fois, [&] {
        ajouterPartie(resultats, construireEnregistrement(partie(n++)));
        ajouterFaits(fichierFaits(QStringLiteral("Zoé Martin")), vingt);
    });
    // A share answers each call over the network: its budget is the time a
    // child does not notice between the last answer and the results.
    const double budget = argc > 2 ? 100 : 50;
    std::printf("\nend of a game (record + 20 answers), ms: median %.2f, p95 %.2f, max %.2f; budget %.0f\n",
                fin.mediane / 1000, fin.p95 / 1000, fin.max / 1000, budget);

    const double huit = ensemble(8, 200);
    const double un = ensemble(1, 1600);
    std::printf("\n1,600 mixed operations    wall ms   ops/s\n");
    std::printf("8 processes x 200       %9.0f %7.0f\n", huit, 1600 / huit * 1000);
    std::printf("1 process x 1,600       %9.0f %7.0f\n", un, 1600 / un * 1000);
    return fin.p95 / 1000 < budget && huit > 0 && un > 0 ? 0 : 1;
}
