// SPDX-License-Identifier: GPL-3.0-or-later
#include "Progression.h"

#include "Bibliotheque.h"
#include "CarteEleve.h"
#include "Dialogue.h"
#include "FichierFaits.h"
#include "FichiersDonnees.h"
#include "Style.h"

#include <QComboBox>
#include <QDateTime>
#include <QHash>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace tabulo {

namespace progression {

using fichiers::Enregistrement;

Progression calculer(const QStringList &lignesFichier, int table)
{
    QList<Enregistrement> parties;
    parties.reserve(lignesFichier.size() / 2 + 1);
    QHash<QDate, int> partiesDuJour;
    for (const QString &ligne : lignesFichier) {
        auto enregistrement = fichiers::lireEnregistrement(ligne);
        // Lines that are not records are skipped; table 0 keeps the games of every table.
        if (enregistrement && (table == 0 || enregistrement->table == table)) {
            ++partiesDuJour[enregistrement->jour];
            parties.append(std::move(*enregistrement));
        }
    }

    Progression resultat;
    if (parties.isEmpty())
        return resultat;

    // Sorting the distinct dates gives each day its rank from 0, so gaps between calendar days
    // vanish from the axis.
    QList<QDate> jours = partiesDuJour.keys();
    std::sort(jours.begin(), jours.end());
    QHash<QDate, int> rangDuJour;
    for (int k = 0; k < jours.size(); ++k)
        rangDuJour.insert(jours[k], k);
    resultat.jours = int(jours.size());

    // Indexed by the table number itself, so only slots 2 to 9 are filled.
    std::array<SerieTable, 10> series{}; // 2..9
    std::array<LigneTable, 10> lignes{};
    std::array<qint64, 10> secondes{};
    QHash<QDate, int> dejaJoueesLeJour;
    for (const Enregistrement &partie : parties) {
        // The game's rank within its day, counted in file order.
        const int rang = dejaJoueesLeJour[partie.jour]++;
        const int nombre = partiesDuJour.value(partie.jour);
        // Each game sits in the middle of its share of the day. Example: on day rank 3 with 3
        // games, the second (rang 1) lands at 3 + 3/6 = 3.5, the first at 3 + 1/6 and the third at
        // 3 + 5/6.
        const double position = rangDuJour.value(partie.jour) + (2.0 * rang + 1) / (2.0 * nombre);
        const int t = partie.table;
        series[t].table = t;
        series[t].points.append(Point{position, std::max(partie.bilan, 0), partie.bilan < 0});
        LigneTable &ligne = lignes[t];
        ligne.table = t;
        // The first game sets the best score even when it is negative; later games keep the
        // maximum.
        ligne.meilleur = ligne.parties == 0 ? partie.bilan : std::max(ligne.meilleur, partie.bilan);
        ligne.dernier = partie.bilan;
        ++ligne.parties;
        secondes[t] += partie.secondes;
    }
    // Only played tables are kept, and the loop order makes series and rows ascending and aligned.
    for (int t = 2; t <= 9; ++t) {
        if (lignes[t].parties == 0)
            continue;
        lignes[t].tempsMoyen = double(secondes[t]) / lignes[t].parties;
        resultat.series.append(std::move(series[t]));
        resultat.lignes.append(lignes[t]);
    }

    // From the first day, one every `pas` days: dates evenly spaced, so that
    // none runs into the next.
    const int d = resultat.jours;
    // Beyond graduationsMax days, pas is (d − 1) / (graduationsMax − 1) rounded up. Example: d =
    // 20 gives 25 / 7 = 3, so dates fall on days 0, 3 … 18, seven in all.
    const int pas = d <= graduationsMax ? 1 : (d - 1 + graduationsMax - 2) / (graduationsMax - 1);
    for (int k = 0; k < d; k += pas)
        resultat.graduations.append(Graduation{k + 0.5, jours[k].toString(QStringLiteral("dd/MM/yyyy"))});
    return resultat;
}

FabriqueGraphique fabriqueGraphique()
{
    // Looked up once; the library stays loaded: the chart widgets it makes
    // live on in open windows.
    static const auto fabrique = reinterpret_cast<FabriqueGraphique>(resoudreDansBibliotheque(
        QStringLiteral("tabulo_graphique_progression"), symboleGraphique));
    // The lookup runs only once, so a null result from a library that could not be loaded is kept
    // for the rest of the run.
    return fabrique;
}

} // namespace progression

} // namespace tabulo
