// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The real main window over device doubles: recorded message boxes and
// sounds, a random source at zero (every question is 1 x B, and the buttons
// show, in order, B, B + 1, B + 10, 2 x B and 0: button 1 is always the right
// one), a fixed today, a clock for the answers that stands still, a double
// for the program's end, and the system's printer unless one is given.

#include "Doubles.h"
#include "EssaisFenetres.h"
#include "EssaisFichiers.h"
#include "Tabulo4.h"

#include <QColor>
#include <QString>
#include <memory>

class QAction;
class QListWidget;
class QPushButton;
class QTimer;

namespace tabulo::essais {

struct OptionsBanc
{
    // "DEFAUT.txt" names Zoé of CM1 when the window opens, so the table list
    // is ready at once.
    bool eleveParDefaut = false;
    // Shown and exposed, for tests of the keyboard and of window activation.
    bool afficher = false;
    std::unique_ptr<Imprimante> imprimante = {};
    // Another random source than the one at zero.
    std::unique_ptr<SourceHasard> hasard = {};
    // The image of the first frame made while the window is made, as the
    // program's own main window does.
    bool preparerPremiereImage = false;
    // Another way to store a finished game than the data files.
    std::unique_ptr<SauvegardePartie> sauvegarde = {};
};

struct BancTabulo4
{
    explicit BancTabulo4(OptionsBanc options = {});

    BoitesMessageDouble boites;
    SonsDouble sons;
    VoixDouble voix;
    int terminaisons = 0; // how often the program was ended
    TempsFixe *temps = nullptr; // the answers' clock, which only the test moves
    std::unique_ptr<Tabulo4> fenetre;

    // A control of the window by name; the test stops when there is none.
    template<typename T = QWidget>
    T *controle(const QString &nom) const
    {
        T *w = fenetre->findChild<T *>(nom);
        if (!w)
            qFatal("no control %s", qPrintable(nom));
        return w;
    }
    QString texte(const QString &nom) const;
    bool visible(const QString &nom) const;
    QPushButton *bouton(int N) const;
    QPushButton *jouer() const;
    QListWidget *liste() const;
    QTimer *minuterie(const char *nom) const;
    QAction *entree(const QString &nom) const;

    void cliquerMenu(const QString &nom);
    void cliquerTable(int N);
    void cliquerJouer();
    // A click on an answer button, then the four ray ticks that judge it.
    void repondre(int N);
    void secondes(int n);
    // A whole game on the chosen table: `faux` wrong answers first (buttons 2
    // to 5 of one question), the rest right, the clock at `duree`.
    void partie(int faux, int duree);

    // The window's picture, saved beside the test program.
    void capture(const QString &nom) const;
};

} // namespace tabulo::essais
