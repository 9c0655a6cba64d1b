// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The reference window of one multiplication table, "Table de N": the ten
// products of N, from 1 to 10, in two columns. One class serves the eight
// tables. The main window is disabled while it is open, unless it was opened
// hidden by the choice of its table; "&Fermer" and the window system's close
// key close it.

#include "Fenetre.h"

namespace tabulo {

class TableReference : public Fenetre
{
public:
    TableReference(int N, FenetrePrincipale &principale, QObject *parent = nullptr);

protected:
    QWidget *construire() override;

private:
    int m_N;
};

} // namespace tabulo
