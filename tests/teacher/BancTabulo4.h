#pragma once

// The real main window over device doubles: fixed questions and date, no
// sound, recorded message boxes; the system's printer unless one is given.

#include "Doubles.h"
#include "EssaisEnseignant.h"
#include "Tabulo4.h"

#include <QAction>

#include <memory>

namespace tabulo::essais {

struct BancTabulo4
{
    BoîtesMessageDouble boîtes;
    SonsDouble sons;
    std::unique_ptr<Tabulo4> fenêtre;

    explicit BancTabulo4(std::unique_ptr<Imprimante> imprimante = {})
    {
        fenêtre = std::make_unique<Tabulo4>(PériphériquesTabulo4{
            boîtes, sons, std::make_unique<HasardFixe>(), std::make_unique<DateFixe>(), [] {}, std::move(imprimante)});
    }

    QAction *entrée(const char *nom) const { return fenêtre->findChild<QAction *>(QString::fromUtf8(nom)); }

    void cliquerMenu(const char *nom)
    {
        QAction *action = entrée(nom);
        QVERIFY2(action, nom);
        action->trigger();
    }
};

} // namespace tabulo::essais
