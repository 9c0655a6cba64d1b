#pragma once

// The teacher's menu handlers over a main-window double and recorded
// message boxes, with a class and a student already chosen.

#include "Doubles.h"
#include "Enseignant.h"
#include "EssaisEnseignant.h"

namespace tabulo::essais {

struct BancEnseignant
{
    FenêtrePrincipaleDouble principale;
    BoîtesMessageDouble boîtes;
    Enseignant enseignant{principale, boîtes};

    BancEnseignant(const QString &classe, const QString &élève)
    {
        principale.setClasse(classe);
        principale.setÉlèveAffiché(élève);
    }
};

} // namespace tabulo::essais
