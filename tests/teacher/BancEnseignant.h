// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The teacher's menu handlers over a main-window double and recorded
// message boxes, with a class and a student already chosen.

#include "Doubles.h"
#include "Enseignant.h"
#include "EssaisEnseignant.h"

namespace tabulo::essais {

struct BancEnseignant
{
    FenetrePrincipaleDouble principale;
    BoitesMessageDouble boites;
    Enseignant enseignant{principale, boites};

    BancEnseignant(const QString &classe, const QString &eleve)
    {
        principale.setClasse(classe);
        principale.setEleveAffiche(eleve);
    }
};

} // namespace tabulo::essais
