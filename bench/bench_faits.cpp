// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and summarising a facts file of 100,000 answers, as the progress
// window does when it opens (the whole window's budget, 300 ms, is
// bench_progression's), and building the practice boxes from it, as
// "&Réviser mes erreurs" does, beside reading the same bytes from disk in
// the same run.
//
// Run by hand: tabulo_faits_bench [answers]

#include "Faits.h"
#include "FichierFaits.h"
#include "HistoriqueFaits.h"
#include "Revision.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace tabulo;

namespace {

double mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    const int reponses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    QTemporaryDir dossier;
    QDir::setCurrent(dossier.path());
    const QString nom = fichiers::fichierFaits(QStringLiteral("Élodie"));
    if (!banc::ecrireHistorique(nom, reponses))
        return 1;

    std::vector<double> octets, lecture, carte, boites;
    qint64 taille = 0;
    std::size_t lues = 0;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer chrono;
        chrono.start();
        QFile f(nom);
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        taille = f.readAll().size();
        octets.push_back(chrono.nsecsElapsed() / 1e6);

        chrono.restart();
        const fichiers::LectureFaits lus = fichiers::lireFaits(nom);
        lecture.push_back(chrono.nsecsElapsed() / 1e6);
        chrono.restart();
        const CarteFaits c(lus.reponses);
        carte.push_back(chrono.nsecsElapsed() / 1e6);
        chrono.restart();
        const TirageRevision t(lus.reponses);
        boites.push_back(chrono.nsecsElapsed() / 1e6);
        lues = lus.reponses.size();
        if (c.at(7, 8).demandes == 0 || t.faits().empty())
            return 1;
    }

    const double total = mediane(lecture) + mediane(carte) + mediane(boites);
    std::printf("facts file, %zu answers (%lld bytes)\n", lues, static_cast<long long>(taille));
    std::printf("  read the bytes from disk          %8.2f ms (median of 20)\n", mediane(octets));
    std::printf("  read the answers (lireFaits)      %8.2f ms (median of 20)\n", mediane(lecture));
    std::printf("  the map (CarteFaits)              %8.2f ms (median of 20)\n", mediane(carte));
    std::printf("  the practice boxes (TirageRevision) %6.2f ms (median of 20)\n", mediane(boites));
    std::printf("  facts work in all                 %8.2f ms, of the window's 300 ms budget\n", total);
    return total < 300 ? 0 : 2;
}
