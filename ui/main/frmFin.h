// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The small end window of a game scored below seuilBravo: "Fin" and its clip.
// Opened and closed by the main window's Timer3 alone.

#include "Fenetre.h"

namespace tabulo {

class Sons;

class frmFin : public Fenetre
{
public:
    frmFin(Sons &sons, QWidget *proprietaire, QObject *parent = nullptr);

protected:
    QWidget *construire() override;
    void chargement() override;
    void fermetureSysteme() override {}

private:
    Sons &m_sons;
};

} // namespace tabulo
