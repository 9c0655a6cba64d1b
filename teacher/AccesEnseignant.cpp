// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccesEnseignant.h"

#include "FichiersDonnees.h"

namespace tabulo::acces {

// Both entry lists are locked before any check, so a refused start still leaves them off. The
// class is returned only when it is non-empty and refusNom raises no objection.
std::optional<QString> commencerOperationClasse(FenetreEnseignant &principale, BoitesMessage &boites,
                                                QWidget *parent)
{
    const auto erreur = [&](const QString &invite) { afficherErreur(boites, parent, invite); };
    desactiver(principale, resultatsTable);
    desactiver(principale, operationsClasse);
    const QString classe = principale.classe();
    if (classe.isEmpty()) {
        erreur(QStringLiteral("Vous n'avez pas choisi la classe !"));
        return std::nullopt;
    }
    if (auto refus = fichiers::refusNom(classe, fichiers::SorteNom::Classe)) {
        erreur(*refus);
        return std::nullopt;
    }
    return classe;
}

} // namespace tabulo::acces
