// SPDX-License-Identifier: GPL-3.0-or-later
#include "Defaut.h"

#include "Noms.h"
#include "VerrouFichier.h"

namespace tabulo::fichiers {

using detail::enCitation;

// Each fault gets one French sentence with the file name quoted. Aucun, and any value outside the
// enumeration, fall through to an empty text.
QString messageDefaut(Defaut defaut, const QString &nomFichier)
{
    const QString fichier = enCitation(nomFichier);
    switch (defaut) {
    case Defaut::Aucun:
        break;
    case Defaut::NomRefuse:
        // The refusal's own reason follows the name. When refusNomFichier gives none, only the
        // name and the colon remain.
        return fichier + QStringLiteral(" : ") + refusNomFichier(nomFichier).value_or(QString());
    case Defaut::Illisible:
        return QStringLiteral("Le fichier %1 est là, mais il ne peut pas être lu.").arg(fichier);
    case Defaut::PasUnFichier:
        return QStringLiteral("%1 n'est pas un fichier ordinaire du dossier (c'est un lien, un dossier ou un "
                              "périphérique) : le programme ne s'en sert pas.")
            .arg(fichier);
    case Defaut::TropGrand:
        return QStringLiteral("Le fichier %1 est trop grand pour être lu.").arg(fichier);
    case Defaut::LigneTropLongue:
        return QStringLiteral("Le fichier %1 contient une ligne trop longue pour être un nom : il a sans doute "
                              "été abîmé.")
            .arg(fichier);
    case Defaut::NonEcrit:
        return QStringLiteral("Le fichier %1 n'a pas pu être enregistré ; il est resté tel qu'il était.")
            .arg(fichier);
    case Defaut::Occupe: {
        // The wording follows dernierOccupant(). False cePoste means another computer. An empty
        // account means another window on this computer. Otherwise the other session's account is
        // named.
        const Occupant qui = dernierOccupant();
        const QString par =
            !qui.cePoste ? QStringLiteral("un autre ordinateur qui se sert du même dossier")
            : qui.compte.isEmpty()
                ? QStringLiteral("une autre fenêtre du jeu ouverte sur cet ordinateur")
                : QStringLiteral("le jeu ouvert dans une autre session de cet ordinateur (compte « %1 »)").arg(qui.compte);
        // arg with two texts fills %1 and %2 in one pass, so a file name containing "%2" is not
        // replaced again.
        return QStringLiteral("Le fichier %1 est resté occupé trop longtemps par %2 ; rien n'y a été changé. "
                              "Réessayez dans un moment.")
            .arg(fichier, par);
    }
    case Defaut::Injoignable:
        return QStringLiteral("Le dossier de la classe ne répond pas (le serveur ou le réseau de l'école est peut-être "
                              "en panne) : le fichier %1 n'a pu être ni lu ni changé. Réessayez dans un moment.")
            .arg(fichier);
    }
    return {};
}

} // namespace tabulo::fichiers
