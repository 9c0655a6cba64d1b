// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the main window shows itself and speaks, for a classroom's big screen
// and for the children who read poorly: "Grand écran" and "Lire à voix
// haute" at the end of the "&Options" menu, F11 for the full screen, and the
// game's announcements read aloud.

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QMainWindow;
class QMenu;

namespace tabulo {

class Voix;

class OptionsAffichage : public QObject
{
    Q_OBJECT
public:
    // `voix` may be null (no voice at all: the entry says so). The entries
    // start as the user's settings left them, the voice readied at once
    // when it was on.
    OptionsAffichage(QMainWindow &fenetre, QMenu &options, Voix *voix);

    // Spoken when "Lire à voix haute" is on.
    void annoncer(const QString &texte);
    // Runs `ensuite` once what is being read aloud is over (at once when
    // nothing is): a clip that would cover the score waits for it.
    void apresLaVoix(std::function<void()> ensuite);
    // "Grand écran" makes a new main window: never while a game runs.
    void setPartieEnCours(bool enCours);

    QAction *mnuGrandEcran() const { return m_grandEcran; }
    QAction *mnuLireAVoixHaute() const { return m_lireAVoixHaute; }
    bool pleinEcran() const;

    void basculerPleinEcran();

private:
    void grandEcran_Click();
    void lireAVoixHaute_Click();
    void voixPrete(bool prete, bool demandee);
    // The entry off and out of reach, saying why.
    void sansVoix(const QString &pourquoi);
    // Back from the full screen: the window where it was before.
    void remettreEnPlace();

    QMainWindow &m_fenetre;
    Voix *m_voix;
    QAction *m_grandEcran;
    QAction *m_lireAVoixHaute;
    bool m_voixPrete = false;
    // The window's frame before the full screen: its corner and its edges.
    QPoint m_coinAvantPleinEcran;
    QMargins m_bordsAvantPleinEcran;
};

} // namespace tabulo
