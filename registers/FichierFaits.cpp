// SPDX-License-Identifier: GPL-3.0-or-later
#include "FichierFaits.h"

#include "FichiersDonnees.h"

#include <algorithm>
#include <string_view>

namespace tabulo::fichiers {

namespace {

const QByteArray finDeLigne = QByteArrayLiteral("\r\n");

void ajouterDeuxChiffres(QByteArray &ligne, int n)
{
    if (n >= 0 && n < 10)
        ligne += '0';
    ligne += QByteArray::number(n);
}

// Only digits, separators and fixed words: no name, nothing to quote.
QByteArray ligneFait(const ReponseFait &r)
{
    QByteArray ligne;
    ligne.reserve(40);
    ajouterDeuxChiffres(ligne, r.date.jour);
    ligne += '/';
    ajouterDeuxChiffres(ligne, r.date.mois);
    ligne += '/';
    ligne += QByteArray::number(r.date.annee);
    ligne += ';';
    ligne += QByteArray::number(r.fait.table);
    ligne += ';';
    ligne += QByteArray::number(r.fait.nombre);
    ligne += ';';
    ligne += QByteArray::number(r.reponse);
    ligne += r.juste ? ";oui;" : ";non;";
    ligne += r.premiere ? "oui;" : "non;";
    ligne += QByteArray::number(r.millisecondes);
    return ligne;
}

// Reading works on the bytes: every field the reader keeps is ASCII, and
// 100,000 lines must read in a few milliseconds.
std::string_view sansBlancs(std::string_view champ)
{
    while (!champ.empty() && (champ.front() == ' ' || champ.front() == '\t'))
        champ.remove_prefix(1);
    while (!champ.empty() && (champ.back() == ' ' || champ.back() == '\t'))
        champ.remove_suffix(1);
    // A spreadsheet saving the file again may quote its fields.
    if (champ.size() >= 2 && champ.front() == '"' && champ.back() == '"') {
        champ.remove_prefix(1);
        champ.remove_suffix(1);
    }
    return champ;
}

// Up to nine digits, nothing else.
bool lireEntier(std::string_view champ, int &valeur)
{
    if (champ.empty() || champ.size() > 9)
        return false;
    int n = 0;
    for (char c : champ) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    valeur = n;
    return true;
}

bool egalSansCasse(std::string_view champ, std::string_view mot)
{
    if (champ.size() != mot.size())
        return false;
    for (std::size_t i = 0; i < champ.size(); ++i) {
        const char c = champ[i] >= 'A' && champ[i] <= 'Z' ? static_cast<char>(champ[i] - 'A' + 'a') : champ[i];
        if (c != mot[i])
            return false;
    }
    return true;
}

bool lireOuiNon(std::string_view champ, bool &valeur)
{
    if (egalSansCasse(champ, "oui"))
        valeur = true;
    else if (egalSansCasse(champ, "non"))
        valeur = false;
    else
        return false;
    return true;
}

bool dateExiste(const Date &d)
{
    if (d.annee < 1 || d.mois < 1 || d.mois > 12 || d.jour < 1)
        return false;
    constexpr int jours[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissextile = (d.annee % 4 == 0 && d.annee % 100 != 0) || d.annee % 400 == 0;
    const int dernier = d.mois == 2 && bissextile ? 29 : jours[d.mois - 1];
    return d.jour <= dernier;
}

// dd/mm/yyyy; one-digit days and months too, as a hand edit may leave them.
bool lireDate(std::string_view champ, Date &date)
{
    const std::size_t a = champ.find('/');
    const std::size_t b = a == std::string_view::npos ? a : champ.find('/', a + 1);
    if (b == std::string_view::npos)
        return false;
    const std::string_view jour = champ.substr(0, a);
    const std::string_view mois = champ.substr(a + 1, b - a - 1);
    const std::string_view annee = champ.substr(b + 1);
    Date d;
    if (jour.size() > 2 || mois.size() > 2 || annee.size() != 4 || !lireEntier(jour, d.jour)
        || !lireEntier(mois, d.mois) || !lireEntier(annee, d.annee) || !dateExiste(d))
        return false;
    date = d;
    return true;
}

constexpr std::size_t nombreChamps = 7;

enum class SorteLigne { Reponse, Ignoree, Muette };

SorteLigne lireLigne(std::string_view ligne, ReponseFait &r)
{
    std::array<std::string_view, nombreChamps> champs;
    std::size_t n = 0;
    bool rienQueDesSeparateurs = true;
    while (n < nombreChamps) {
        const std::size_t fin = ligne.find(';');
        champs[n] = sansBlancs(ligne.substr(0, fin));
        if (!champs[n].empty())
            rienQueDesSeparateurs = false;
        ++n;
        if (fin == std::string_view::npos)
            break;
        ligne.remove_prefix(fin + 1);
    }
    if (rienQueDesSeparateurs)
        return SorteLigne::Muette; // a blank line, or a spreadsheet's empty row
    if (egalSansCasse(champs[0], "date"))
        return SorteLigne::Muette; // the header, wherever it stands
    if (n < nombreChamps)
        return SorteLigne::Ignoree;

    ReponseFait lue;
    if (!lireDate(champs[0], lue.date) || !lireEntier(champs[1], lue.fait.table)
        || !lireEntier(champs[2], lue.fait.nombre) || !lireEntier(champs[3], lue.reponse)
        || !lireOuiNon(champs[4], lue.juste) || !lireOuiNon(champs[5], lue.premiere)
        || !lireEntier(champs[6], lue.millisecondes))
        return SorteLigne::Ignoree;
    if (lue.fait.table < premiereTable || lue.fait.table > derniereTable || lue.fait.nombre < 1
        || lue.fait.nombre > dernierNombre)
        return SorteLigne::Ignoree;
    r = lue;
    return SorteLigne::Reponse;
}

} // namespace

QString fichierFaits(const QString &eleve)
{
    return eleve + QStringLiteral(".faits.txt");
}

std::optional<QString> faitsPermis(const QString &eleve)
{
    if (refusNom(eleve, SorteNom::Eleve))
        return std::nullopt;
    return fichierFaits(eleve);
}

bool ajouterFaits(const QString &nomFichier, const std::vector<ReponseFait> &reponses)
{
    if (refusNomFichier(nomFichier))
        return false;
    if (reponses.empty())
        return true;

    QByteArray lignes;
    lignes.reserve(static_cast<qsizetype>(reponses.size()) * 32);
    for (const ReponseFait &r : reponses)
        lignes += ligneFait(r) + finDeLigne;
    // The game's lines go down in one write, which a full disk can only cut
    // short, never interleave: a line cut short would make the next game's
    // first line unreadable.
    return ajouterOctets(nomFichier, lignes, *versWindows1252(enteteFaits) + finDeLigne) == Defaut::Aucun;
}

LectureFaits lireFaits(const QString &nomFichier)
{
    const OctetsLus lus = lireOctets(nomFichier, tailleMaximaleFaits);
    LectureFaits lecture = lireFaitsDepuisOctets(lus.octets);
    lecture.defaut = lus.defaut;
    return lecture;
}

LectureFaits lireFaitsDepuisOctets(QByteArrayView octets)
{
    LectureFaits lecture;
    std::string_view reste(octets.data(), static_cast<std::size_t>(octets.size()));
    // A spreadsheet may save it again as UTF-8 with a byte-order mark.
    if (reste.substr(0, 3) == "\xEF\xBB\xBF")
        reste.remove_prefix(3);
    lecture.reponses.reserve(reste.size() / 32);
    while (!reste.empty()) {
        // CR LF, LF or CR alone each end one line. A plain loop, because
        // find_first_of calls memchr once for every byte.
        std::size_t fin = 0;
        while (fin < reste.size() && reste[fin] != '\r' && reste[fin] != '\n')
            ++fin;
        const std::string_view ligne = reste.substr(0, fin);
        if (fin + 1 < reste.size() && reste[fin] == '\r' && reste[fin + 1] == '\n')
            ++fin;
        reste.remove_prefix(std::min(fin + 1, reste.size()));

        ReponseFait r;
        switch (lireLigne(ligne, r)) {
        case SorteLigne::Reponse:
            lecture.reponses.push_back(r);
            break;
        case SorteLigne::Ignoree:
            ++lecture.lignesIgnorees;
            break;
        case SorteLigne::Muette:
            break;
        }
    }
    return lecture;
}

} // namespace tabulo::fichiers
