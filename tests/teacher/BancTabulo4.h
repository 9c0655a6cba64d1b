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
    BoitesMessageDouble boites;
    SonsDouble sons;
    std::unique_ptr<Tabulo4> fenetre;

    explicit BancTabulo4(std::unique_ptr<Imprimante> imprimante = {})
    {
        fenetre = std::make_unique<Tabulo4>(PeripheriquesTabulo4{
            boites, sons, std::make_unique<HasardFixe>(), std::make_unique<DateFixe>(), [] {}, std::move(imprimante)});
    }

    QAction *entree(const char *nom) const { return fenetre->findChild<QAction *>(QString::fromUtf8(nom)); }

    void cliquerMenu(const char *nom)
    {
        QAction *action = entree(nom);
        QVERIFY2(action, nom);
        action->trigger();
    }
};

} // namespace tabulo::essais
