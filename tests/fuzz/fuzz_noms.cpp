// SPDX-License-Identifier: GPL-3.0-or-later
// The name validator, on any text: a name it accepts can be a file name of
// the working directory (no folder, no device, no control or forbidden
// character, short enough, storable in Windows-1252) and, written into a
// register, reads back as itself, first line or not.

#include "Exiger.h"
#include "FichiersDonnees.h"

#include <QFile>

using namespace tabulo::fichiers;

namespace {

void verifier(const QString &nom, SorteNom sorte)
{
    if (refusNom(nom, sorte))
        return;
    const QString fichier = sorte == SorteNom::Classe ? registreEleves(nom) : fichierResultats(nom);
    EXIGER(!refusNomFichier(fichier));
    EXIGER(!nom.isEmpty() && nom.size() <= longueurMaximaleNom(sorte));
    EXIGER(QFile::encodeName(fichier).size() <= 255);
    for (const QChar c : nom)
        EXIGER(c.category() != QChar::Other_Control && !QStringLiteral("\\/:*?\"<>|").contains(c));
    EXIGER(nom != u"." && nom != u"..");
    EXIGER(!refusEcriture({nom}));
    for (const QStringList &registre : {QStringList{nom}, QStringList{QStringLiteral("CM1"), nom}}) {
        QByteArray ecrit;
        for (const QString &ligne : registre)
            ecrit += *versWindows1252(ligne) + "\r\n";
        const LignesLues lu = detail::lignesDepuisOctets(ecrit, longueurMaximaleNom(SorteNom::Eleve));
        EXIGER(lu.defaut == Defaut::Aucun && lu.lignes == registre);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *donnees, std::size_t taille)
{
    const QByteArrayView octets(reinterpret_cast<const char *>(donnees), qsizetype(taille));
    // The same bytes as typed text and as Windows-1252, whose letters a
    // child's keyboard gives.
    for (const QString &nom : {QString::fromUtf8(octets), depuisWindows1252(octets)}) {
        verifier(nom, SorteNom::Classe);
        verifier(nom, SorteNom::Eleve);
    }
    return 0;
}
