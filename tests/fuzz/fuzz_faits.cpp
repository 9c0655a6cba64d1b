// SPDX-License-Identifier: GPL-3.0-or-later
// The facts file, on any bytes: every answer read is within the ranges of a
// game, and the answers of a game appended to any file, even one a crash cut
// in the middle of a line, are read back after all the answers it held.

#include "Exiger.h"
#include "FichierFaits.h"


using namespace tabulo;
using namespace tabulo::fichiers;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *donnees, std::size_t taille)
{
    const QByteArray octets(reinterpret_cast<const char *>(donnees), qsizetype(taille));
    const LectureFaits avant = lireFaitsDepuisOctets(octets);
    for (const ReponseFait &r : avant.reponses) {
        EXIGER(r.fait.table >= premiereTable && r.fait.table <= derniereTable);
        EXIGER(r.fait.nombre >= 1 && r.fait.nombre <= dernierNombre);
        EXIGER(r.reponse >= 0 && r.millisecondes >= 0);
    }

    dansUnDossierTemporaire();
    const QString fichier = QStringLiteral("Zoé.faits.txt");
    fichierDe(fichier, octets);
    const std::vector<ReponseFait> partie = {
        ReponseFait{{5, 3, 2008}, {7, 8}, 54, false, true, 3120},
        ReponseFait{{5, 3, 2008}, {7, 8}, 56, true, false, 4870},
    };
    EXIGER(ajouterFaits(fichier, partie));
    const LectureFaits apres = lireFaits(fichier);
    std::vector<ReponseFait> attendues = avant.reponses;
    attendues.insert(attendues.end(), partie.begin(), partie.end());
    EXIGER(apres.reponses == attendues);
    return 0;
}
