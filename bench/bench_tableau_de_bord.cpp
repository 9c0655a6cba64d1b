// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the class overview on a class of 40 students with 5,000 records
// each, to its first complete drawing, beside reading the same bytes from
// disk and turning them into the overview's rows. Budget: under 500 ms.
//
// Run by hand: bench_tableau_de_bord [students [records]]

#include "FichiersDonnees.h"
#include "PrincipaleBanc.h"
#include "frmTableauDeBord.h"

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

// Message boxes that show nothing and answer OK to every message, so no call made during the run
// waits on a person.
class Boites : public BoitesMessage
{
public:
    ReponseMessage afficher(QWidget *, StyleMessage, const QString &, const QString &) override
    {
        return ReponseMessage::OK;
    }
};

// A printer that ignores every setting and line; finDocument returns a value-initialised
// IssueImpression.
class SansImprimante : public Imprimante
{
public:
    void setNomPolice(const QString &) override {}
    void setTaillePolice(int) override {}
    void setGras(bool) override {}
    void setItalique(bool) override {}
    void setSouligne(bool) override {}
    void imprimerLigne(const QString &) override {}
    void setPaysage(bool) override {}
    void setNomDocument(const QString &) override {}
    IssueImpression finDocument() override { return {}; }
};

// Games over the eight tables and several months, a few with a negative
// score, as the game writes them.
QByteArray resultats(int eleve, int enregistrements)
{
    QByteArray octets;
    // Reserves about 38 bytes a record so that the appends below seldom reallocate.
    octets.reserve(qsizetype(enregistrements) * 38);
    for (int i = 0; i < enregistrements; ++i) {
        ResultatPartie r;
        // The table cycles through 2 to 9, shifted by the student: for student 0, i = 0 gives
        // table 2 and i = 1 gives 2 + 5 % 8 = 7.
        r.table = 2 + (i * 5 + eleve) % 8;
        r.justes = 10 + (i * 7) % 11;
        r.secondes = 40 + (i * 37) % 400;
        // Every 97th record, from i = 0, gets -5. Otherwise, for i = 1: justes 17 and secondes 77
        // give 85 - (7 / 10) = 85, capped at 100. Integer division truncates toward zero, so
        // secondes 40 gives (40 - 70) / 10 = -3 and adds 3.
        r.bilan = i % 97 == 0 ? -5 : std::min(100, 5 * r.justes - (r.secondes - 70) / 10);
        // The day runs 1 to 28, the month moves on every 28 records and the year every 336 (28 ×
        // 12), so 5,000 records reach 2034.
        r.date = {1 + i % 28, 1 + (i / 28) % 12, 2020 + i / 336};
        // Each record is followed by CRLF and a blank CRLF line. That makes two lines a record,
        // which is why the check in the timing loop expects records × 2 lines.
        octets += *fichiers::versWindows1252(fichiers::construireEnregistrement(r)) + "\r\n\r\n";
    }
    return octets;
}

// Takes a copy to sort. It returns the upper median for even sizes, and v must not be empty; every
// caller here passes 10 values.
double mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, and the result is raised to at least 1.
    const int eleves = argc > 1 ? std::max(1, atoi(argv[1])) : 40;
    const int enregistrements = argc > 2 ? std::max(1, atoi(argv[2])) : 5000;

    QTemporaryDir dossier;
    // Relative file names below resolve inside the scratch folder, which QTemporaryDir removes
    // when it goes out of scope.
    QDir::setCurrent(dossier.path());
    QStringList noms;
    qint64 octetsTotal = 0;
    for (int e = 0; e < eleves; ++e) {
        // Zero-padded to two digits, as in "Élève 01".
        noms << QStringLiteral("Élève %1").arg(e + 1, 2, 10, QLatin1Char('0'));
        const QByteArray octets = resultats(e, enregistrements);
        QFile f(fichiers::fichierResultats(noms.last()));
        if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size())
            return 1;
        octetsTotal += octets.size();
    }
    // The class register lists the names, so tableau_de_bord::lire finds each student's file.
    if (!fichiers::reecrire(fichiers::registreEleves(QStringLiteral("CM1")), noms))
        return 1;

    std::vector<double> lectures, lignes, calculs;
    // Ten rounds, each timing three stages apart: raw bytes, lines, and the overview rows.
    for (int i = 0; i < 10; ++i) {
        QElapsedTimer chrono;
        chrono.start();
        qint64 lus = 0;
        for (const QString &nom : std::as_const(noms)) {
            QFile f(fichiers::fichierResultats(nom));
            f.open(QIODevice::ReadOnly);
            lus += f.readAll().size();
        }
        lectures.push_back(chrono.nsecsElapsed() / 1e6);
        chrono.restart();
        qsizetype nombre = 0;
        for (const QString &nom : std::as_const(noms))
            nombre += fichiers::lireResultats(fichiers::fichierResultats(nom)).lignes.size();
        lignes.push_back(chrono.nsecsElapsed() / 1e6);
        chrono.restart();
        const tableau_de_bord::Classe classe = tableau_de_bord::lire(QStringLiteral("CM1"));
        calculs.push_back(chrono.nsecsElapsed() / 1e6);
        // Checks that each stage saw all the data. Student 0 has table 2 whenever i % 8 == 0, so
        // its count must be non-zero.
        if (lus != octetsTotal || nombre != qsizetype(eleves) * enregistrements * 2 || classe.eleves.size() != eleves || classe.eleves[0].tables[2].parties == 0)
            return 1;
    }

    banc::Principale principale(QStringLiteral("CM1"));
    Boites boites;
    SansImprimante imprimante;
    frmTableauDeBord fenetre(principale, boites, imprimante);
    // Timed from the menu call to the grabbed widget, since grab forces a paint. Closing happens
    // after the clock stops, so each opening starts from a closed window.
    const auto ouvrir = [&] {
        QElapsedTimer chrono;
        chrono.start();
        fenetre.mnuTableauDeBord();
        QCoreApplication::processEvents();
        fenetre.widget()->grab();
        const double ms = chrono.nsecsElapsed() / 1e6;
        fenetre.fermer();
        QCoreApplication::processEvents();
        return ms;
    };
    // The first opening is kept apart because it runs cold.
    const double premiere = ouvrir();
    std::vector<double> suivantes;
    for (int i = 0; i < 10; ++i)
        suivantes.push_back(ouvrir());

    std::printf("class overview, %d students x %d records (%lld bytes)\n", eleves, enregistrements,
                static_cast<long long>(octetsTotal));
    std::printf("  read the results bytes from disk          %8.2f ms (median of 10)\n", mediane(lectures));
    std::printf("  the files read as lines                   %8.2f ms (median of 10)\n", mediane(lignes));
    std::printf("  read as records, build the rows           %8.2f ms (median of 10)\n", mediane(calculs));
    std::printf("  first opening, to its first drawing       %8.2f ms\n", premiere);
    std::printf("  later openings                            %8.2f ms (median of 10)\n", mediane(suivantes));
    // Both the first opening and the median of the later ones must stay under 500 ms. The exit
    // code is 2 when over budget and 1 when setup fails.
    const bool tenu = premiere < 500 && mediane(suivantes) < 500;
    std::printf("  budget                                    %8.2f ms: %s\n", 500.0, tenu ? "held" : "EXCEEDED");
    return tenu ? 0 : 2;
}
