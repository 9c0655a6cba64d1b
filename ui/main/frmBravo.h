// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The reward window of a game scored seuilBravo (90) or more: six frames drawn
// one after the other from the edge inward, then "Bravo !", with its clip.
// Opened and closed by the main window's Timer2 alone; it leaves the main
// window enabled.

#include "Fenetre.h"

#include <QPointer>

class QLabel;
class QTimer;

namespace tabulo {

class Sons;
class CadresBravo;

class frmBravo : public Fenetre
{
public:
    frmBravo(Sons &sons, QWidget *proprietaire, QObject *parent = nullptr);

protected:
    QWidget *construire() override;
    void chargement() override;
    // No close box, no button: only the main window's timer closes it.
    void fermetureSysteme() override {}

private:
    void Timer1_Timer();

    Sons &m_sons;
    int m_CompteurBravo = 0;
    QPointer<QTimer> m_Timer1;
    QPointer<CadresBravo> m_Ligne;
    QPointer<QLabel> m_Label1;
};

} // namespace tabulo
