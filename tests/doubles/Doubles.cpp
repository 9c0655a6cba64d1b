// SPDX-License-Identifier: GPL-3.0-or-later
#include "Doubles.h"

namespace tabulo::essais {

// Each message is recorded before pendantAttente runs, so the callback receives the entry already
// held in messages.
ReponseMessage BoitesMessageDouble::afficher(QWidget *, StyleMessage style, const QString &invite,
                                             const QString &titre)
{
    messages.append({style, invite, titre});
    if (pendantAttente)
        pendantAttente(messages.last());
    if (reponses.empty())
        return style == StyleMessage::Question ? ReponseMessage::Non : ReponseMessage::OK;
    const ReponseMessage reponse = reponses.front();
    reponses.pop_front();
    return reponse;
}

QStringList ImprimanteDouble::lignes() const
{
    QStringList resultat;
    for (const QString &appel : appels) {
        // Keeps only imprimerLigne calls: "ligne " is six characters, so mid(6) gives the printed
        // text, e.g. "ligne 7 x 8" yields "7 x 8".
        if (appel.startsWith(QLatin1String("ligne ")))
            resultat << appel.mid(6);
    }
    return resultat;
}

} // namespace tabulo::essais
