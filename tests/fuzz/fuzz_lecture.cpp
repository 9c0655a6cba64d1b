// SPDX-License-Identifier: GPL-3.0-or-later
// The readers of the data files, on any bytes: a register's lines never hold
// a line end and are never longer than the bound, or the register is refused
// whole; a file without a byte-order mark is Windows-1252, which gives every
// byte back unchanged, the same with or without Qt's converter; and lines
// written back then read again are the same lines.

#include "Exiger.h"
#include "FichiersDonnees.h"

#include <QStringList>

#include <array>

using namespace tabulo::fichiers;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *donnees, std::size_t taille)
{
    const QByteArrayView octets(reinterpret_cast<const char *>(donnees), qsizetype(taille));
    // The first byte picks the bound: no bound, a tiny one, or a name's.
    const qsizetype borne = taille == 0 ? -1 : std::array<qsizetype, 3>{-1, 3, longueurMaximaleNom(SorteNom::Eleve)}[donnees[0] % 3];

    const LignesLues lu = detail::lignesDepuisOctets(octets, borne);
    EXIGER(!lu.absent);
    EXIGER(lu.defaut == Defaut::Aucun || lu.defaut == Defaut::LigneTropLongue);
    if (lu.defaut != Defaut::Aucun)
        EXIGER(lu.lignes.isEmpty() && borne >= 0);
    for (const QString &ligne : lu.lignes) {
        EXIGER(!ligne.contains(u'\r') && !ligne.contains(u'\n'));
        EXIGER(borne < 0 || ligne.size() <= borne);
    }

    const bool marque = octets.startsWith("\xEF\xBB\xBF") || octets.startsWith("\xFF\xFE") || octets.startsWith("\xFE\xFF");
    const QString texte = detail::texteDepuisOctets(octets);
    if (!marque) {
        EXIGER(texte == depuisWindows1252(octets));
        EXIGER(texte == detail::depuisWindows1252ParTable(octets));
        const auto retour = versWindows1252(texte);
        EXIGER(retour && *retour == octets);
        EXIGER(detail::versWindows1252ParTable(texte) == retour);
    }

    // What a rewrite would put on disk reads back as the same lines.
    if (lu.defaut == Defaut::Aucun && !refusEcriture(lu.lignes)) {
        QByteArray ecrit;
        for (const QString &ligne : lu.lignes)
            ecrit += *versWindows1252(ligne) + "\r\n";
        EXIGER(detail::lignesDepuisOctets(ecrit, borne).lignes == lu.lignes);
    }
    return 0;
}
