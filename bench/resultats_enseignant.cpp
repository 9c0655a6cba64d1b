// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's results windows on large files, against reading the same
// bytes from disk in the same run:
//   - one results file of 100,000 records: frmLecResElCh open and painted,
//     budget 300 ms;
//   - a class of 40 students with 5,000 records each: the listing of one
//     table built, budget 500 ms.
// Prints the median of several runs; exits non-zero when over budget.

#include "Enseignant.h"
#include "FichiersDonnees.h"
#include "Peripheriques.h"
#include "PrincipaleBanc.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace tabulo;

namespace {

// Answers OK to every message without showing it.
class Boites : public BoitesMessage
{
public:
    ReponseMessage afficher(QWidget *, StyleMessage, const QString &, const QString &) override
    {
        return ReponseMessage::OK;
    }
};

// Fixed-width Latin-1 records. For i = 0 this gives " 2    10    40    100   01/03/2008", then
// CRLF and a blank CRLF line. Table 7 falls on every i with i % 8 == 5.
QByteArray resultats(int enregistrements)
{
    QByteArray octets;
    octets.reserve(qsizetype(enregistrements) * 38);
    for (int i = 0; i < enregistrements; ++i) {
        const int table = 2 + i % 8;
        octets += QStringLiteral(" %1    %2    %3    %4   %5/03/2008\r\n\r\n")
                      .arg(table)
                      .arg(10 + i % 11, 2)
                      .arg(40 + i % 60, 2)
                      .arg(100 + i % 300, 3)
                      .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                      .toLatin1();
    }
    return octets;
}

// Any open or short-write failure aborts the whole run through qFatal.
void ecrire(const QString &nom, const QByteArray &octets)
{
    QFile f(nom);
    if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size())
        qFatal("cannot write %s", qPrintable(nom));
}

// avant runs outside the clock and mesure inside it. fois must be above 0, and the upper median is
// returned.
double mediane(int fois, const std::function<void()> &avant, const std::function<void()> &mesure)
{
    std::vector<double> durees;
    for (int i = 0; i < fois; ++i) {
        avant();
        QElapsedTimer chrono;
        chrono.start();
        mesure();
        durees.push_back(double(chrono.nsecsElapsed()) / 1e6);
    }
    std::sort(durees.begin(), durees.end());
    return durees[durees.size() / 2];
}

// A file that cannot be opened counts as zero bytes.
qint64 lireOctets(const QStringList &noms)
{
    qint64 total = 0;
    for (const QString &nom : noms) {
        QFile f(nom);
        if (f.open(QIODevice::ReadOnly))
            total += f.readAll().size();
    }
    return total;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // With 7 runs, the median is the fourth fastest.
    const int fois = 7;
    QTemporaryDir dossier;
    QDir::setCurrent(dossier.path());

    banc::Principale principale;
    Boites boites;
    Enseignant enseignant(principale, boites);
    bool dansLeBudget = true;

    // One student, 100,000 records.
    ecrire(QStringLiteral("Anne.txt"), resultats(100000));
    principale.setClasse(QStringLiteral("CM1"));
    principale.setEleveAffiche(QStringLiteral("Anne"));
    // Disk baseline: the same bytes read raw, in the same run.
    const double disque1 = mediane(fois, [] {}, [] { lireOctets({QStringLiteral("Anne.txt")}); });
    frmLecResElCh &fenetre = enseignant.fenetreResultatsEleve();
    // Closing the window and processing events before each run makes every measurement a fresh
    // opening.
    const double eleve = mediane(
        fois, [&] { fenetre.fermer(); QCoreApplication::processEvents(); },
        [&] {
            enseignant.mnuLectResultElevChoisi();
            fenetre.widget()->grab(); // the first frame, painted
        });
    // The rest of the file reaches the box between events.
    const double entier = mediane(
        fois, [&] { fenetre.fermer(); QCoreApplication::processEvents(); },
        [&] {
            enseignant.mnuLectResultElevChoisi();
            auto *boite = fenetre.widget()->findChild<QPlainTextEdit *>();
            // 200,001 blocks: one text line and one blank line per record, plus the block after
            // the last line break. The loop has no timeout if that count is never reached.
            while (boite->document()->blockCount() < 200001)
                QCoreApplication::processEvents();
        });
    std::printf("frmLecResElCh, 100,000 records (%lld bytes): %.1f ms open and painted (budget 300 ms), "
                "%.1f ms until the whole file is in the box; reading the bytes: %.1f ms\n",
                static_cast<long long>(QFile(QStringLiteral("Anne.txt")).size()), eleve, entier, disque1);
    // Only the first painted frame counts toward the budget; the full-file time is printed only.
    dansLeBudget = dansLeBudget && eleve < 300;

    // A class of 40 students, 5,000 records each.
    QStringList eleves, fichiers;
    for (int i = 1; i <= 40; ++i) {
        eleves << QStringLiteral("Élève %1").arg(i);
        // Each file name is the student's name plus ".txt", the same pattern as Anne.txt.
        fichiers << eleves.last() + QStringLiteral(".txt");
        ecrire(fichiers.last(), resultats(5000));
    }
    if (!fichiers::reecrire(fichiers::registreEleves(QStringLiteral("CM1")), eleves))
        qFatal("cannot write the register");
    const double disque40 = mediane(fois, [] {}, [&] { lireOctets(fichiers); });
    frmLectResultEleves &liste = enseignant.fenetreResultatsTable();
    int elements = 0;
    // Closing the listing and opening table 7 happen before the clock starts. Only the click on
    // cmdAfficher and the item count are timed.
    const double table = mediane(
        fois,
        [&] {
            liste.fermer();
            QCoreApplication::processEvents();
            enseignant.mnuResTable(7);
        },
        [&] {
            liste.widget()->findChild<QAbstractButton *>(QStringLiteral("cmdAfficher"))->click();
            elements = liste.widget()->findChild<QListWidget *>()->count();
        });
    std::printf("frmLectResultEleves, 40 students x 5,000 records, table 7 (%d items): %.1f ms built; reading the "
                "bytes: %.1f ms (budget 500 ms)\n",
                elements, table, disque40);
    // The exit code is 1 if either window went over its budget.
    dansLeBudget = dansLeBudget && table < 500;
    return dansLeBudget ? 0 : 1;
}
