// SPDX-License-Identifier: GPL-3.0-or-later
#include "LectureCsv.h"

namespace tabulo::csv {

QList<QStringList> lignes(const QString &texte, QChar separateur)
{
    QList<QStringList> resultat;
    QStringList ligne;
    QString champ;
    bool entreGuillemets = false;
    bool debutDeChamp = true;
    const auto finirChamp = [&] {
        ligne << champ;
        champ.clear();
        debutDeChamp = true;
    };
    const auto finirLigne = [&] {
        finirChamp();
        resultat << ligne;
        ligne.clear();
    };
    const qsizetype taille = texte.size();
    for (qsizetype i = 0; i < taille; ++i) {
        const QChar c = texte[i];
        if (entreGuillemets) {
            if (c != u'"')
                champ += c;
            else if (i + 1 < taille && texte[i + 1] == u'"') {
                champ += u'"';
                ++i;
            } else
                entreGuillemets = false;
            continue;
        }
        if (c == u'"' && debutDeChamp) {
            entreGuillemets = true;
            debutDeChamp = false;
        } else if (!separateur.isNull() && c == separateur)
            finirChamp();
        else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < taille && texte[i + 1] == u'\n')
                ++i;
            finirLigne();
        } else {
            // Blanks before an opening quote do not make it part of the text.
            if (!(debutDeChamp && c == u' '))
                debutDeChamp = false;
            champ += c;
        }
    }
    // A last row without its line end is still a row; a text ending with
    // one has no empty row after it.
    if (!champ.isEmpty() || !ligne.isEmpty() || entreGuillemets)
        finirLigne();
    return resultat;
}

} // namespace tabulo::csv
