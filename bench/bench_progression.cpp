// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the progress window on a results file of 10,000 games and a facts
// file of 100,000 answers, to its first complete drawing: the first opening
// (which loads the chart library) and the following ones, beside the same
// window without the facts file, the time to read the same bytes, to turn
// them into series and to build the child's map. Budget: under 300 ms.
//
// Run by hand: bench_progression [games [answers]]

#include "FichiersDonnees.h"
#include "HistoriqueFaits.h"
#include "Partie.h"
#include "PrincipaleBanc.h"
#include "frmProgression.h"
#include "Faits.h"
#include "FichierFaits.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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
    const int reponses = argc > 2 ? std::max(1, atoi(argv[2])) : 100000;

    QTemporaryDir dossier;
    QDir::setCurrent(dossier.path());
    const QByteArray octets = fichierDeParties(parties);
    QFile sortie(QStringLiteral("Élodie.txt"));
    if (!sortie.open(QIODevice::WriteOnly) || sortie.write(octets) != octets.size())
        return 1;
    sortie.close();

    const QString nomFaits = fichiers::fichierFaits(QStringLiteral("Élodie"));
    if (!banc::ecrireHistorique(nomFaits, reponses))
        return 1;
    const qint64 tailleFaits = QFileInfo(nomFaits).size();

    std::vector<double> lectures, calculs, cartes;
    for (int i = 0; i < 10; ++i) {
        QElapsedTimer chrono;
        chrono.start();
        QFile f(QStringLiteral("Élodie.txt"));
        f.open(QIODevice::ReadOnly);
        const QByteArray lus = f.readAll();
        lectures.push_back(chrono.nsecsElapsed() / 1e6);
        chrono.restart();
        const fichiers::LignesLues resultats = fichiers::lireResultats(QStringLiteral("Élodie.txt"));
        if (resultats.defaut != fichiers::Defaut::Aucun || resultats.absent)
            return 1;
        const auto p = progression::calculer(resultats.lignes);
        calculs.push_back(chrono.nsecsElapsed() / 1e6);
        chrono.restart();
        const CarteFaits carte(fichiers::lireFaits(nomFaits).reponses);
        cartes.push_back(chrono.nsecsElapsed() / 1e6);
        if (lus.size() != octets.size() || p.series.isEmpty() || carte.at(7, 8).demandes == 0)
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

    // The same window without the facts file, as before the map.
    if (!QFile::rename(nomFaits, QStringLiteral("ailleurs")))
        return 1;
    std::vector<double> sansFaits;
    for (int i = 0; i < 10; ++i)
        sansFaits.push_back(ouvrir(fenetre));

    std::printf("progress window, %d games (%lld bytes), %d answers (%lld bytes)\n", parties,
                static_cast<long long>(octets.size()), reponses, static_cast<long long>(tailleFaits));
    std::printf("  read the results bytes from disk          %8.2f ms (median of 10)\n", mediane(lectures));
    std::printf("  results: read as lines, build series      %8.2f ms (median of 10)\n", mediane(calculs));
    std::printf("  facts: read and build the map             %8.2f ms (median of 10)\n", mediane(cartes));
    std::printf("  first opening, chart library load         %8.2f ms\n", premiere);
    std::printf("  later openings                            %8.2f ms (median of 10)\n", mediane(suivantes));
    std::printf("  later openings without the facts file     %8.2f ms (median of 10)\n", mediane(sansFaits));
    const bool tenu = premiere < 300 && mediane(suivantes) < 300;
    std::printf("  budget                                    %8.2f ms: %s\n", 300.0, tenu ? "held" : "EXCEEDED");
    return tenu ? 0 : 2;
}
