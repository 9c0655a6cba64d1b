#pragma once

// A child's progress at a glance: the score of every game, table by table,
// drawn against the dates played, and one summary row per table.
//
// The chart itself is drawn by Qt Charts, which costs the program's launch
// several milliseconds and more than a megabyte when it is linked in. It
// lives in a library of its own (GraphiqueProgression.cpp), loaded the first
// time the window opens; the window works, without its chart, if that
// library cannot be found.

#include "Fenetre.h"
#include "FenetrePrincipale.h"
#include "Partie.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QLabel;
class QPlainTextEdit;

namespace tabulo {

namespace progression {

struct Point
{
    qint64 instant = 0; // milliseconds since the epoch, the game's place on the date axis
    int bilan = 0;      // as drawn: a negative score is drawn at 0
    bool negatif = false;
};

struct SerieTable
{
    int table = 0;
    QList<Point> points; // in the order played
};

struct LigneTable
{
    int table = 0;
    int parties = 0;
    int meilleur = 0; // the scores as stored, negative ones included
    int dernier = 0;
    double tempsMoyen = 0; // seconds
};

// Everything the window shows. It crosses into the chart library as it is:
// plain data only, no function of its own.
struct Progression
{
    QList<SerieTable> series; // tables in increasing order, only those played
    QList<LigneTable> lignes; // the same tables, same order
    qint64 debut = 0;         // the date axis, in milliseconds since the epoch
    qint64 fin = 0;
};

// Builds the series and rows from the lines of a results file. The games of
// one day share that day on the axis, spread through it in the order played,
// so that the line still goes game after game.
Progression calculer(const QStringList &lignesFichier);

// "Table de 7"
inline QString nomTable(int table)
{
    return QStringLiteral("Table de %1").arg(table);
}

// The chart library's one entry point, looked up by name.
inline constexpr const char *symboleGraphique = "tabulo_graphique_progression_v1";
using FabriqueGraphique = QWidget *(*)(const Progression *progression, QWidget *parent);

// The chart library, loaded on first use; null when it cannot be loaded.
FabriqueGraphique fabriqueGraphique();

} // namespace progression

// The progress window of the chosen student, in the style of the results
// window. The main window is disabled while it is open.
class frmProgression : public Fenetre
{
public:
    explicit frmProgression(FenetrePrincipale &principale, QObject *parent = nullptr);

    // What the window shows, for the tests and whoever reads it.
    const progression::Progression &progression() const { return m_progression; }
    QString texteTables() const;
    bool messageVideAffiche() const;
    bool graphiqueAffiche() const;

    void cmdFermer_Click() { fermer(); }

protected:
    QWidget *construire() override;
    void chargement() override;

private:
    FenetrePrincipale &m_principale;
    progression::Progression m_progression;

    // The controls of the open window; null once it is closed.
    QPointer<QWidget> m_zoneGraphique;
    QPointer<QWidget> m_graphique;
    QPointer<QLabel> m_lblAucunePartie;
    QPointer<QPlainTextEdit> m_txtTables;
};

} // namespace tabulo
