// SPDX-License-Identifier: GPL-3.0-or-later
#include "SauvegardePartie.h"

#include "FichierFaits.h"
#include "FichiersDonnees.h"

namespace tabulo {

namespace {

const QString messageNonEnregistre = QStringLiteral("Le résultat de la partie n'a pas pu être enregistré.");
const QString messageFaitsNonEnregistres = QStringLiteral("Les réponses de la partie n'ont pas pu être enregistrées.");
const QString messageRienEnregistre =
    QStringLiteral("Le résultat de la partie et ses réponses n'ont pas pu être enregistrés.");

} // namespace

QString SauvegardePartie::enregistrer(const Changements &changements)
{
    bool resultatPerdu = false;
    bool faitsPerdus = false;
    QString raison;
    for (const ChangementAffichage &ch : changements) {
        if (ch.action != Action::Ajouter)
            continue;
        const bool faits = ch.controle == Controle::FichierFaits;
        const QString joueur = QString::fromStdString(faits ? ch.texte : ch.resultat.joueur);
        // The player's name comes from a register that may have been edited by
        // hand: one that would write into a file of the program's own, or into
        // another student's facts file, is refused like one the file system
        // cannot take.
        if (fichiers::refusNom(joueur, fichiers::SorteNom::Eleve)) {
            (faits ? faitsPerdus : resultatPerdu) = true;
        } else if (faits) {
            faitsPerdus = !fichiers::ajouterFaits(fichiers::fichierFaits(joueur), ch.reponses);
        } else {
            const QString fichier = fichiers::fichierResultats(joueur);
            const fichiers::Defaut defaut =
                fichiers::ajouterPartie(fichier, fichiers::construireEnregistrement(ch.resultat));
            resultatPerdu = defaut != fichiers::Defaut::Aucun;
            // A link or a folder in the results file's place is named: only
            // someone at the computer can take it away.
            if (defaut == fichiers::Defaut::PasUnFichier)
                raison = fichiers::messageDefaut(defaut, fichier);
        }
    }
    if (!resultatPerdu && !faitsPerdus)
        return {};
    QString message = resultatPerdu && faitsPerdus ? messageRienEnregistre
                    : resultatPerdu                ? messageNonEnregistre
                                                   : messageFaitsNonEnregistres;
    if (!raison.isEmpty())
        message += u' ' + raison;
    return message;
}

} // namespace tabulo
