// Opening the progress window on a results file of 10,000 games, to its
// first complete drawing: the first opening (which loads the chart library)
// and the following ones, beside the time to read the same bytes and to turn
// them into series. Budget: under 300 ms.
//
// Run by hand: bench_progression [games]

#include "FichiersDonnees.h"
#include "Partie.h"
#include "PrincipaleBanc.h"
#include "Progression.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tabulo;

namespace {

// Games spread over the eight tables and about three years, a few of them
// with a negative score, as the game itself writes them.
QByteArray fichierDeParties(int parties)
{
    QByteArray octets;
    QDate jour(2021, 9, 1);
    for (int i = 0; i < parties; ++i) {
        if (i % 9 == 0)
            jour = jour.addDays(1);
        ResultatPartie r;
        r.table = 2 + (i * 5) % 8;
        r.justes = 10 + (i * 7) % 11;
        r.secondes = 40 + (i * 37) % 400;
        r.bilan = i % 97 == 0 ? -5 - i % 20 : std::min(100, 5 * r.justes - (r.secondes - 70) / 10);
        r.date = {jour.day(), jour.month(), jour.year()};
        octets += *fichiers::versWindows1252(fichiers::construireEnregistrement(r)) + "\r\n\r\n";
    }
    return octets;
}

double mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Opens the window and waits for its first complete drawing.
double ouvrir(frmProgression &fenetre)
{
    QElapsedTimer chrono;
    chrono.start();
    fenetre.afficher();
    QCoreApplication::processEvents();
    fenetre.widget()->grab();
    const double ms = chrono.nsecsElapsed() / 1e6;
    fenetre.cmdFermer_Click();
    QCoreApplication::processEvents();
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int parties = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;

    QTemporaryDir dossier;
    QDir::setCurrent(dossier.path());
    const QByteArray octets = fichierDeParties(parties);
    QFile sortie(QStringLiteral("Élodie.txt"));
    if (!sortie.open(QIODevice::WriteOnly) || sortie.write(octets) != octets.size())
        return 1;
    sortie.close();

    std::vector<double> lectures, calculs;
    for (int i = 0; i < 10; ++i) {
        QElapsedTimer chrono;
        chrono.start();
        QFile f(QStringLiteral("Élodie.txt"));
        f.open(QIODevice::ReadOnly);
        const QByteArray lus = f.readAll();
        lectures.push_back(chrono.nsecsElapsed() / 1e6);
        chrono.restart();
        const auto p = progression::calculer(fichiers::lireLignes(QStringLiteral("Élodie.txt")));
        calculs.push_back(chrono.nsecsElapsed() / 1e6);
        if (lus.size() != octets.size() || p.series.isEmpty())
            return 1;
    }

    banc::Principale principale(QStringLiteral("CM1"), QStringLiteral("Élodie"));
    frmProgression fenetre(principale);
    const double premiere = ouvrir(fenetre);
    if (!fenetre.graphiqueAffiche())
        std::printf("warning: the chart library was not found; the window opened without its chart\n");
    std::vector<double> suivantes;
    for (int i = 0; i < 10; ++i)
        suivantes.push_back(ouvrir(fenetre));

    std::printf("progress window, %d games (%lld bytes)\n", parties, static_cast<long long>(octets.size()));
    std::printf("  read the bytes from disk          %8.2f ms (median of 10)\n", mediane(lectures));
    std::printf("  read as lines and build series    %8.2f ms (median of 10)\n", mediane(calculs));
    std::printf("  first opening, chart library load %8.2f ms\n", premiere);
    std::printf("  later openings                    %8.2f ms (median of 10)\n", mediane(suivantes));
    const bool tenu = premiere < 300 && mediane(suivantes) < 300;
    std::printf("  budget 300 ms: %s\n", tenu ? "held" : "EXCEEDED");
    return tenu ? 0 : 2;
}
