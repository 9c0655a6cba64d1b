// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImportEleves.h"

#include "Homonymes.h"
#include "LectureCsv.h"
#include "OrdreNoms.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace tabulo::import_eleves {

using fichiers::Defaut;

namespace {

// The words of a heading or a class name: "Prénom*", " PRENOM", "prénom"
// alike, "Nom d'usage élève" the words nom, d, usage, eleve.
QStringList mots(const QString &texte)
{
    // Decomposing the text first lets the next line drop accents as separate marks, so "Élève"
    // becomes "eleve" once case-folded.
    QString plat = texte.normalized(QString::NormalizationForm_D);
    plat.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    plat = plat.toCaseFolded();
    for (QChar &c : plat) {
        // Apostrophes, asterisks and other punctuation become spaces, so "d'usage" gives the two
        // words "d" and "usage".
        if (!c.isLetterOrNumber())
            c = u' ';
    }
    return plat.split(u' ', Qt::SkipEmptyParts);
}

// The heading names its column with the given word, beside only words that
// say whose it is ("élève", "de famille"): "Nom responsable" or "Prénom 2"
// are other columns.
bool titre(const QStringList &mots, const QStringList &requis, std::initializer_list<const char16_t *> permis)
{
    // Every required word must be there, and every other word must be on the permitted list. "Nom
    // responsable" fails because "responsable" is not permitted.
    for (const QString &mot : requis) {
        if (!mots.contains(mot))
            return false;
    }
    for (const QString &mot : mots) {
        if (!requis.contains(mot) && std::find(permis.begin(), permis.end(), mot) == permis.end())
            return false;
    }
    return true;
}

// The order of the three class kinds matters: chercherEntete keeps the lowest one, so
// LibelleClasse wins over Classe, and Classe wins over Niveau.
enum class Colonne { Autre, Nom, Usage, Prenom, Entier, LibelleClasse, Classe, Niveau };

Colonne colonne(const QString &titreDuFichier)
{
    const QStringList m = mots(titreDuFichier);
    if (m.isEmpty())
        return Colonne::Autre;
    // Prénom is tested first. "Nom Prénom" passes none of the first three tests because each
    // rejects the other word, and only the whole-name test accepts it.
    if (titre(m, {QStringLiteral("prenom")}, {u"eleve", u"enfant", u"usuel", u"l", u"1"}))
        return Colonne::Prenom;
    if (titre(m, {QStringLiteral("nom"), QStringLiteral("usage")}, {u"d", u"de", u"l", u"eleve", u"enfant"}))
        return Colonne::Usage;
    if (titre(m, {QStringLiteral("nom")},
              {u"eleve", u"enfant", u"de", u"famille", u"l", u"naissance", u"patronymique"}))
        return Colonne::Nom;
    // One column for the whole name: "Élève", "Nom Prénom", "Nom et prénom".
    if (titre(m, {}, {u"nom", u"prenom", u"prenoms", u"eleve", u"et", u"enfant", u"l", u"identite", u"complet"})
        && (m.contains(u"eleve") || m.contains(u"identite") || (m.contains(u"nom") && m.size() > 1)))
        return Colonne::Entier;
    if (m == QStringList{QStringLiteral("libelle"), QStringLiteral("classe")})
        return Colonne::LibelleClasse;
    if (m == QStringList{QStringLiteral("classe")} || m == QStringList{QStringLiteral("division")})
        return Colonne::Classe;
    if (m == QStringList{QStringLiteral("niveau")})
        return Colonne::Niveau;
    return Colonne::Autre;
}

struct Entete
{
    // A value of -1 means no heading was found. Each column index below is also -1 when that
    // column is absent.
    qsizetype ligne = -1; // the heading row; the rows above are titles
    qsizetype champs = 0;
    qsizetype nom = -1;
    qsizetype usage = -1;
    qsizetype prenom = -1;
    qsizetype entier = -1;
    qsizetype classe = -1;

    bool deuxColonnes() const { return nom >= 0 && prenom >= 0; }
    bool trouvee() const { return deuxColonnes() || entier >= 0; }
    // A heading of two name columns says more than one of "Élève": read with
    // the wrong separator, "Nom;Prénom" is one such column.
    std::pair<int, qsizetype> poids() const { return {deuxColonnes() ? 2 : trouvee() ? 1 : 0, champs}; }
};

// A few title lines may come first ("Classe : CM1", "Effectif : 24").
constexpr qsizetype lignesDeTitre = 10;

bool vide(const QStringList &ligne)
{
    return std::all_of(ligne.begin(), ligne.end(), [](const QString &champ) { return champ.trimmed().isEmpty(); });
}

Entete chercherEntete(const QList<QStringList> &lignes)
{
    qsizetype lues = 0;
    // Only the first ten non-empty rows are tried as a heading, and blank rows do not count toward
    // the ten. The first row that names the name columns wins.
    for (qsizetype i = 0; i < lignes.size() && lues < lignesDeTitre; ++i) {
        if (vide(lignes[i]))
            continue;
        ++lues;
        Entete entete;
        entete.ligne = i;
        entete.champs = lignes[i].size();
        // The class's name, then the class column, then the level when no other.
        Colonne rangClasse = Colonne::Autre;
        for (qsizetype j = 0; j < lignes[i].size(); ++j) {
            const Colonne c = colonne(lignes[i][j]);
            // The first column of each kind is kept, so a second "Nom" column further right is
            // ignored.
            const auto prendre = [j](qsizetype &indice) {
                if (indice < 0)
                    indice = j;
            };
            switch (c) {
            case Colonne::Nom:
                prendre(entete.nom);
                break;
            case Colonne::Usage:
                prendre(entete.usage);
                break;
            case Colonne::Prenom:
                prendre(entete.prenom);
                break;
            case Colonne::Entier:
                prendre(entete.entier);
                break;
            case Colonne::LibelleClasse:
            case Colonne::Classe:
            case Colonne::Niveau:
                // Because the comparison is strict, the leftmost of two columns of the same kind
                // stays.
                if (rangClasse == Colonne::Autre || c < rangClasse) {
                    rangClasse = c;
                    entete.classe = j;
                }
                break;
            case Colonne::Autre:
                break;
            }
        }
        if (entete.trouvee())
            return entete;
    }
    // When nothing is found, the default Entete is returned, which reports trouvee() as false.
    return {};
}

bool enMajuscules(QStringView mot)
{
    qsizetype lettres = 0;
    for (QChar c : mot) {
        if (c.isLower())
            return false;
        lettres += c.isLetter();
    }
    // A word needs two letters to count as capitals, so an initial like "A" or "L." is never taken
    // for a surname.
    return lettres >= 2;
}

// "MARTIN Léa" as "Léa Martin": the words in capitals first are the surname.
QString ordonner(const QString &nom)
{
    QStringList m = nom.split(u' ', Qt::SkipEmptyParts);
    // The capitalised words are counted before commeEcrit rewrites them. Once rewritten, they
    // would no longer be capitals.
    qsizetype enTete = 0;
    while (enTete < m.size() && enMajuscules(m[enTete]))
        ++enTete;
    for (QString &mot : m)
        mot = commeEcrit(mot);
    // "MARTIN Léa" gives a count of one and becomes "Léa Martin". When every word is in capitals,
    // as in "MARTIN LEA", nothing tells the surname apart, so the order stays and only the
    // spelling changes to "Martin Lea".
    if (enTete > 0 && enTete < m.size())
        m = m.mid(enTete) + m.first(enTete);
    return m.join(u' ');
}

QString champ(const QStringList &ligne, qsizetype indice)
{
    // An absent column, or a row shorter than the heading, gives an empty field.
    return indice < 0 ? QString() : ligne.value(indice).simplified();
}

// What the reader sees is no name: a row of a table read as one, a
// birth date.
QString refusLecture(const QString &nom, QChar separateur)
{
    // The pattern matches day, month and year joined by "/", "." or "-", as in "12/03/2015", and
    // ISO dates like "2015-03-12". The lookarounds keep it from matching inside a longer run of
    // digits.
    static const QRegularExpression date(
        QStringLiteral("(?<!\\d)(\\d{1,2}[/.-]\\d{1,2}[/.-]\\d{2,4}|\\d{4}-\\d{1,2}-\\d{1,2})(?!\\d)"));
    // A semicolon and a tab are always refused. The comma is refused only when it is the file's
    // separator or there is none: with ";" as the separator, "Martin, Léa" passes this test.
    for (const QChar c : {QChar(u';'), QChar(u'\t'), separateur.isNull() ? QChar(u',') : separateur}) {
        if (nom.contains(c))
            return QStringLiteral("Ce nom ne peut pas être utilisé : il contient « %1 », qui sépare les colonnes "
                                  "d'un tableau ; c'est sans doute une ligne entière du fichier.")
                .arg(c == u'\t' ? QStringLiteral("tabulation") : QString(c));
    }
    if (const QRegularExpressionMatch trouvee = date.match(nom); trouvee.hasMatch())
        return QStringLiteral("Ce nom ne peut pas être utilisé : il contient une date (« %1 »).")
            .arg(trouvee.captured());
    return {};
}

// A row of a table under its heading: a title or a total of one field, a
// heading repeated on each printed page, or a row with no name is no pupil.
std::optional<EleveLu> eleveDeLigne(const QStringList &ligne, const Entete &entete, QChar separateur)
{
    // A single-field row under a heading of two or more fields is a title or a total.
    if (vide(ligne) || (ligne.size() < 2 && entete.champs >= 2))
        return std::nullopt;
    EleveLu eleve;
    eleve.classe = champ(ligne, entete.classe);
    if (entete.deuxColonnes()) {
        const QString prenom = champ(ligne, entete.prenom);
        const QString usage = champ(ligne, entete.usage);
        // The usage name, when given, replaces the birth name.
        const QString nom = usage.isEmpty() ? champ(ligne, entete.nom) : usage;
        // This is the heading repeated on a later page: its cells read as the headings themselves.
        if (colonne(prenom) == Colonne::Prenom && colonne(champ(ligne, entete.nom)) == Colonne::Nom)
            return std::nullopt;
        eleve.nom = (commeEcrit(prenom) + u' ' + commeEcrit(nom)).simplified();
    } else {
        const QString entier = champ(ligne, entete.entier);
        if (colonne(entier) == Colonne::Entier)
            return std::nullopt;
        eleve.nom = ordonner(entier);
    }
    if (eleve.nom.isEmpty())
        return std::nullopt;
    // The raw cells are checked, not the simplified ones, because simplified() would turn a tab
    // into a space before refusLecture could see it. An absent column adds only a space.
    QString brut;
    for (const qsizetype indice : {entete.prenom, entete.usage, entete.nom, entete.entier})
        brut += ligne.value(indice) + u' ';
    eleve.refus = refusLecture(brut, separateur);
    return eleve;
}

// No heading found: a file whose rows have fields is a table all the same,
// and none of its rows is a name.
bool aDesColonnes(const QString &texte)
{
    for (const char16_t separateur : csv::separateurs) {
        qsizetype lignes = 0;
        qsizetype enColonnes = 0;
        for (const QStringList &ligne : csv::lignes(texte, QChar(separateur))) {
            if (vide(ligne))
                continue;
            ++lignes;
            // This counts the non-empty rows that have at least two non-blank fields.
            enColonnes += std::count_if(ligne.begin(), ligne.end(),
                                        [](const QString &c) { return !c.trimmed().isEmpty(); })
                >= 2;
        }
        // More than half of the rows must have columns: with 10 rows, 6 such rows gives 12 > 10,
        // but 5 gives exactly 10 and is not enough.
        if (2 * enColonnes > lignes)
            return true;
    }
    return false;
}

} // namespace

QString decoder(QByteArrayView octets)
{
    // Text with a UTF-8 or UTF-16 byte-order mark is handed on with its mark.
    if (octets.startsWith("\xEF\xBB\xBF") || octets.startsWith("\xFF\xFE") || octets.startsWith("\xFE\xFF"))
        return fichiers::detail::texteDepuisOctets(octets);
    // A spreadsheet's "Unicode text" without its mark: Latin letters have a
    // zero for their second byte (first, big-endian).
    if (octets.size() >= 4 && octets.size() % 2 == 0) {
        qsizetype zerosPairs = 0;
        qsizetype zerosImpairs = 0;
        for (qsizetype i = 0; i < octets.size(); ++i)
            (i % 2 ? zerosImpairs : zerosPairs) += octets[i] == '\0';
        // "Léa" in UTF-16LE is 4C 00 E9 00 61 00: three zeros at odd positions and none at even
        // ones, and 3 × 4 > 6, so the text is little-endian.
        if (zerosImpairs * 4 > octets.size() && zerosPairs == 0)
            return QStringDecoder(QStringConverter::Utf16LE).decode(octets);
        if (zerosPairs * 4 > octets.size() && zerosImpairs == 0)
            return QStringDecoder(QStringConverter::Utf16BE).decode(octets);
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString texte = utf8.decode(octets);
    // Only bytes that are valid UTF-8 throughout are read as UTF-8. Any error sends the whole file
    // to Windows-1252.
    if (!utf8.hasError())
        return texte;
    return fichiers::depuisWindows1252(octets);
}

QString commeEcrit(const QString &nom)
{
    // Names written in mixed case are kept exactly as typed.
    if (!enMajuscules(nom))
        return nom;
    QString ecrit = nom.toLower();
    bool debutDeMot = true;
    for (QChar &c : ecrit) {
        if (debutDeMot && c.isLetter())
            c = c.toUpper();
        // A letter that follows a space, hyphen or apostrophe starts a word, so "JEAN-PIERRE
        // D'ARC" becomes "Jean-Pierre D'Arc".
        debutDeMot = c == u' ' || c == u'-' || c == u'\'' || c == u'\u2019';
    }
    return ecrit;
}

Liste lire(QByteArrayView octets)
{
    const QString texte = decoder(octets);
    Liste liste;
    Entete entete;
    QChar separateur;
    for (const char16_t s : csv::separateurs) {
        const Entete essai = chercherEntete(csv::lignes(texte, QChar(s)));
        // Each separator is tried and the heading with the greatest weight is kept. The comparison
        // is strict, so on a tie the separator tried first wins.
        if (essai.trouvee() && essai.poids() > entete.poids()) {
            entete = essai;
            separateur = QChar(s);
        }
    }
    if (!entete.trouvee()) {
        // A table without a name heading cannot be told apart from other columns, so it yields
        // only the warning and no pupil.
        if (aDesColonnes(texte)) {
            liste.avertissement = QStringLiteral(
                "Les colonnes « Nom » et « Prénom » n'ont pas été trouvées : ajoutez au fichier une ligne de titres "
                "(Nom, Prénom) au-dessus des noms, ou gardez une seule colonne de noms.");
            return liste;
        }
        // Without a table, each line is one name taken from its first field.
        for (const QStringList &ligne : csv::lignes(texte, QChar())) {
            // Judged before its blanks are made one: a tab is a column.
            const QString nom = ordonner(ligne.value(0).simplified());
            if (!nom.isEmpty())
                liste.eleves << EleveLu{nom, {}, refusLecture(ligne.value(0).trimmed(), QChar())};
        }
        return liste;
    }
    const QList<QStringList> lignes = csv::lignes(texte, separateur);
    // Rows above the heading are titles and are skipped.
    for (qsizetype i = entete.ligne + 1; i < lignes.size(); ++i) {
        if (const auto eleve = eleveDeLigne(lignes[i], entete, separateur)) {
            liste.eleves << *eleve;
            // Classes are listed once each, in the order they first appear.
            if (!eleve->classe.isEmpty() && !liste.classes.contains(eleve->classe))
                liste.classes << eleve->classe;
        }
    }
    return liste;
}

QList<EleveLu> Liste::deLaClasse(const QString &classeFichier) const
{
    // A file with no class values gives every pupil to whichever class it is imported into.
    if (classes.isEmpty())
        return eleves;
    QList<EleveLu> resultat;
    for (const EleveLu &eleve : eleves) {
        if (eleve.classe == classeFichier)
            resultat << eleve;
    }
    return resultat;
}

QString Liste::classeAssortie(const QString &classe) const
{
    const QStringList cherches = mots(classe);
    if (cherches.isEmpty())
        return {};
    QStringList commencant;
    for (const QString &candidate : classes) {
        const QStringList m = mots(candidate);
        // Words are compared with their separators removed, so "CM 1" and "cm1" match exactly.
        if (m.join(QString()) == cherches.join(QString()))
            return candidate;
        // Failing an exact match, "CM1" matches "CM1 A" as a longer name that starts with its
        // words. A second such candidate, like "CM1 B", makes the guess ambiguous, and the answer
        // is empty.
        if (m.size() > cherches.size() && m.first(cherches.size()) == cherches)
            commencant << candidate;
    }
    return commencant.size() == 1 ? commencant.constFirst() : QString();
}

qsizetype Apercu::nombreAjoutes() const
{
    return ajoutes().size();
}

QStringList Apercu::ajoutes() const
{
    QStringList noms;
    for (const LigneApercu &ligne : lignes) {
        if (ligne.sort == Sort::Ajoute)
            noms << ligne.nom;
    }
    return noms;
}

Apercu preparer(const QString &classe, const QList<EleveLu> &eleves)
{
    Apercu apercu;
    const QString registre = fichiers::registreEleves(classe);
    const fichiers::LignesLues lu = fichiers::lireRegistre(registre);
    // When the class's own register cannot be read, the preview carries only the fault and the
    // file name, with no lines.
    if (lu.defaut != Defaut::Aucun) {
        apercu.defaut = lu.defaut;
        apercu.fichier = registre;
        return apercu;
    }
    // The other classes' registers are read once for the whole list, and the class itself is left
    // out.
    const fichiers::AutresClasses autres(classe);
    QStringList vus;
    for (const EleveLu &eleve : eleves) {
        const QString &nom = eleve.nom;
        LigneApercu ligne;
        ligne.nom = nom;
        // The tests run in order and the first that applies decides. A line that none of them
        // refuses keeps the sort LigneApercu starts with.
        if (!eleve.refus.isEmpty()) {
            ligne.sort = Sort::Refuse;
            ligne.raison = eleve.refus;
        } else if (vus.contains(nom, Qt::CaseInsensitive)) {
            ligne.sort = Sort::Double;
            ligne.raison = QStringLiteral("Déjà plus haut dans la liste.");
        } else if (lu.lignes.contains(nom, Qt::CaseInsensitive)) {
            ligne.sort = Sort::DejaLa;
            ligne.raison = QStringLiteral("Déjà dans la classe.");
        } else if (const auto refus = fichiers::refusNom(nom, fichiers::SorteNom::Eleve)) {
            ligne.sort = Sort::Refuse;
            ligne.raison = *refus;
        } else if (const auto refus = fichiers::refusEcriture({nom})) {
            ligne.sort = Sort::Refuse;
            ligne.raison = *refus;
        } else if (const QStringList classes = autres.classesQuiListent(nom); !classes.isEmpty()) {
            ligne.sort = Sort::AutreClasse;
            ligne.raison = QStringLiteral("Déjà dans %1 : les deux élèves partageraient leurs résultats. Ajoutez "
                                          "l'initiale du nom de famille ou un second prénom.")
                               .arg(fichiers::enumererClasses(classes));
        }
        // Every name is remembered, refused or not, so its later copies are marked as doubles.
        vus << nom;
        apercu.lignes << ligne;
    }
    return apercu;
}

Issue importer(const QString &classe, const QStringList &noms)
{
    Issue issue;
    const OrdreNoms ordre;
    const fichiers::ChangementRegistre changement = fichiers::changerRegistre(
        fichiers::registreEleves(classe), [&](const fichiers::LignesLues &surDisque) -> std::optional<QStringList> {
            // Counted again on each call: only the last one is written.
            issue.ajoutes = 0;
            QStringList registre = surDisque.lignes;
            for (const QString &nom : noms) {
                if (!registre.contains(nom, Qt::CaseInsensitive)) {
                    registre << nom;
                    ++issue.ajoutes;
                }
            }
            if (issue.ajoutes == 0)
                return std::nullopt;
            ordre.trier(registre);
            return registre;
        });
    issue.defaut = changement.defaut;
    // A failed write reports zero added, whatever the last call counted.
    if (issue.defaut != Defaut::Aucun)
        issue.ajoutes = 0;
    return issue;
}

} // namespace tabulo::import_eleves
