// Reading and summarising a facts file of 100,000 answers, as the progress
// window will when it opens (budget for the whole window: 300 ms), beside
// reading the same bytes from disk in the same run. The file is written as
// the game writes it, one game of 20 answers at a time.
//
// Run by hand: tabulo_faits_bench [answers]

#include "Faits.h"
#include "FichierFaits.h"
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

// Games on every table, about one first answer in six missed and followed by
// the right second click, times from one to nine seconds.
bool ecrireHistorique(const QString &nomFichier, int reponses)
{
    unsigned graine = 2008;
    auto suivant = [&graine](unsigned n) {
        graine = graine * 1103515245u + 12345u;
        return (graine >> 16) % n;
    };
    std::vector<ReponseFait> partie;
    Date date{1, 9, 2021};
    for (int i = 0; i < reponses; ++i) {
        const Fait fait{2 + static_cast<int>(suivant(8)), 1 + static_cast<int>(suivant(9))};
        const bool rate = suivant(6) == 0;
        const auto ms = static_cast<std::int32_t>(1000 + suivant(8000));
        partie.push_back({date, fait, rate ? fait.produit() + 1 : fait.produit(), !rate, true, ms});
        if (rate && i + 1 < reponses) {
            partie.push_back({date, fait, fait.produit(), true, false, ms + 1500});
            ++i;
        }
        if (partie.size() >= 20) {
            if (!fichiers::ajouterFaits(nomFichier, partie))
                return false;
            partie.clear();
            date.jour = date.jour % 28 + 1;
        }
    }
    return fichiers::ajouterFaits(nomFichier, partie);
}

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
    if (!ecrireHistorique(nom, reponses))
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
