// SPDX-License-Identifier: GPL-3.0-or-later
// The result record, on any line and any results file: the parser keeps only
// whole records, each within the ranges a game gives, and a record read back
// writes the same record; appended to any file, even one a crash cut in the
// middle of a line, a record is read back whole, on a line of its own, under
// its own table, after every line the file held.

#include "Exiger.h"
#include "FichiersDonnees.h"

#include <QDate>
#include <QFile>

using namespace tabulo;
using namespace tabulo::fichiers;

namespace {

void verifierLigne(const QString &ligne)
{
    const auto lu = lireEnregistrement(ligne);
    if (!lu)
        return;
    EXIGER(lu->table >= 2 && lu->table <= 9);
    EXIGER(lu->justes >= 0 && lu->justes <= 20);
    EXIGER(lu->bilan <= 100 && lu->secondes >= 0);
    EXIGER(lu->jour.isValid() && lu->jour.toString(QStringLiteral("dd/MM/yyyy")) == lu->date);
    // The game writes four-digit years; a hand-edited 0001 reads, but would
    // not be written back as four digits.
    if (lu->jour.year() < 1000)
        return;
    const QString reecrit = construireEnregistrement(lu->resultat());
    EXIGER(lireEnregistrement(reecrit) == lu);
    EXIGER(ligneDeLaTable(reecrit, lu->table));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *donnees, std::size_t taille)
{
    const QByteArray octets(reinterpret_cast<const char *>(donnees), qsizetype(taille));
    verifierLigne(QString::fromLatin1(octets));

    dansUnDossierTemporaire();
    const QString fichier = QStringLiteral("Zoé.txt");
    fichierDe(fichier, octets);
    const LignesLues avant = lireResultats(fichier);
    const QString record = QStringLiteral(" 7    15    92    150   05/03/2008");
    EXIGER(ajouterPartie(fichier, record) == Defaut::Aucun);

    QFile apres(fichier);
    EXIGER(apres.open(QIODevice::ReadOnly));
    const QByteArray tout = apres.readAll();
    EXIGER(tout.startsWith(octets) && tout.endsWith("\r\n\r\n"));
    const LignesLues lu = lireResultats(fichier);
    EXIGER(lu.defaut == Defaut::Aucun && lu.lignes.size() >= 2);
    // A file holding nothing but a spreadsheet's UTF-8 mark ends in no line
    // end: the record starts after one, leaving an empty line before it.
    const QStringList precedentes = octets == "\xEF\xBB\xBF" ? QStringList(QString()) : avant.lignes;
    EXIGER(lu.lignes.mid(0, lu.lignes.size() - 2) == precedentes);
    EXIGER(lu.lignes.at(lu.lignes.size() - 2) == record && lu.lignes.last().isEmpty());
    for (const QString &ligne : lu.lignes)
        verifierLigne(ligne);
    return 0;
}
