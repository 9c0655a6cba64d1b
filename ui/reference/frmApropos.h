// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The About window: the program's title and who made it.

#include "Fenetre.h"

namespace tabulo {

// The main window is disabled while it is open; "&OK" and the close box
// close it and give the main window back.
class frmApropos : public Fenetre
{
public:
    explicit frmApropos(FenetrePrincipale &principale, QObject *parent = nullptr);

protected:
    QWidget *construire() override;
};

} // namespace tabulo
