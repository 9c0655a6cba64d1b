#pragma once

// A child's progress at a glance: the score of every game, table by table,
// drawn against the days played, one summary row per table, and the child's
// map of the facts known and still to practise.
//
// The chart itself is drawn by Qt Charts, which costs the program's launch
// several milliseconds and more than a megabyte when it is linked in. It
// lives in a library of its own (GraphiqueProgression.cpp), loaded the first
// time the window opens; the window works, without its chart, if that
// library cannot be found.

#include "Fenetre.h"
#include "FenetrePrincipale.h"
#include "Partie.h"
#include "Peripheriques.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace tabulo {

namespace progression {

// The date axis counts the days played, not the calendar: day k of the
// child's games (from 0) spans [k, k + 1], whatever the days between, and
// the games of one day are spread through its span in the order played.
struct Point
{
    double position = 0; // on the axis of days played
    int bilan = 0;       // as drawn: a negative score is drawn at 0
    bool negatif = false;
};

// A date written under the axis, at the middle of its day.
struct Graduation
{
    double position = 0;
    QString texte; // dd/MM/yyyy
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

// Everything the chart shows. It crosses into the chart library as it is:
// plain data only, no function of its own.
struct Progression
{
    QList<SerieTable> series; // tables in increasing order, only those played
    QList<LigneTable> lignes; // the same tables, same order
    int jours = 0;            // days played: the axis runs from 0 to jours
    // Every day when there are few, else one every few days from the first,
    // evenly: never more than graduationsMax, so that no date hides another.
    QList<Graduation> graduations;
};

inline constexpr int graduationsMax = 8;

// Builds the series and rows from the lines of a results file; with a table
// from 2 to 9, from its games alone, on an axis of the days it was played.
Progression calculer(const QStringList &lignesFichier, int table = 0);

// "Table de 7"
inline QString nomTable(int table)
{
    return QStringLiteral("Table de %1").arg(table);
}

// The chart library's one entry point, looked up by name.
inline constexpr const char *symboleGraphique = "tabulo_graphique_progression_v2";
using FabriqueGraphique = QWidget *(*)(const Progression *progression, QWidget *parent);

// The chart library, loaded on first use; null when it cannot be loaded.
FabriqueGraphique fabriqueGraphique();

} // namespace progression

class CarteEleve;

// The progress window of the chosen student, in the style of the results
// window. The main window is disabled while it is open.
class frmProgression : public Fenetre
{
public:
    // A results or facts file that cannot be read is told in the "Erreur"
    // box, and the window does not open.
    frmProgression(FenetrePrincipale &principale, BoitesMessage &boites, QObject *parent = nullptr);
    explicit frmProgression(FenetrePrincipale &principale, QObject *parent = nullptr);

    // What the window shows, for the tests and whoever reads it: the chart's
    // data (of the table shown alone, or of all), the rows, the map.
    const progression::Progression &progression() const { return m_progression; }
    QString texteTables() const;
    bool messageVideAffiche() const;
    bool graphiqueAffiche() const;
    CarteEleve *carte() const;

    // The chart of one table, 2 to 9, or of all of them (0): what choosing
    // in cboTables does.
    void cboTables_Click(int table);
    void cmdFermer_Click() { fermer(); }
    // The student shown from the next opening on, in place of the chosen
    // one: a row of the class overview.
    void setEleve(const QString &eleve) { m_eleve = eleve; }

protected:
    QWidget *construire() override;
    void chargement() override;

private:
    void dessinerGraphique();

    FenetrePrincipale &m_principale;
    BoitesMessage *m_boites = nullptr;
    std::optional<QString> m_eleve;
    QStringList m_lignes; // the results file, read at opening
    progression::Progression m_progression;

    // The controls of the open window; null once it is closed.
    QPointer<QWidget> m_zoneGraphique;
    QPointer<QWidget> m_graphique;
    QPointer<QLabel> m_lblAucunePartie;
    QPointer<QPlainTextEdit> m_txtTables;
    QPointer<QComboBox> m_cboTables;
    QPointer<CarteEleve> m_carte;
};

} // namespace tabulo
