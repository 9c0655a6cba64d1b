#include "ImportEleves.h"

#include "Homonymes.h"
#include "OrdreNoms.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace tabulo::import_eleves {

using fichiers::Defaut;

namespace {

// "Prénom", "PRENOM", "prénom" alike.
QString sansAccentNiCasse(const QString &texte)
{
    QString plat = texte.normalized(QString::NormalizationForm_D);
    plat.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return plat.trimmed().toCaseFolded();
}

// The fields of one row, quotes taken off as a spreadsheet writes them.
QStringList champs(const QString &ligne, QChar separateur)
{
    QStringList resultat;
    QString champ;
    bool entreGuillemets = false;
    for (qsizetype i = 0; i < ligne.size(); ++i) {
        const QChar c = ligne[i];
        if (entreGuillemets) {
            if (c == u'"' && i + 1 < ligne.size() && ligne[i + 1] == u'"') {
                champ += u'"';
                ++i;
            } else if (c == u'"')
                entreGuillemets = false;
            else
                champ += c;
        } else if (c == u'"')
            entreGuillemets = true;
        else if (c == separateur) {
            resultat << champ;
            champ.clear();
        } else
            champ += c;
    }
    resultat << champ;
    return resultat;
}

struct Colonnes
{
    QChar separateur;
    qsizetype nom = -1;
    qsizetype prenom = -1;
};

// A heading row names both columns; a name a line has no such row.
std::optional<Colonnes> entete(const QString &ligne)
{
    for (const QChar separateur : {QChar(u';'), QChar(u',')}) {
        if (!ligne.contains(separateur))
            continue;
        Colonnes colonnes;
        colonnes.separateur = separateur;
        const QStringList titres = champs(ligne, separateur);
        for (qsizetype i = 0; i < titres.size(); ++i) {
            const QString titre = sansAccentNiCasse(titres[i]);
            if (titre == u"nom" && colonnes.nom < 0)
                colonnes.nom = i;
            else if (titre == u"prenom" && colonnes.prenom < 0)
                colonnes.prenom = i;
        }
        if (colonnes.nom >= 0 && colonnes.prenom >= 0)
            return colonnes;
    }
    return std::nullopt;
}

} // namespace

QString decoder(QByteArrayView octets)
{
    if (octets.startsWith("\xEF\xBB\xBF") || octets.startsWith("\xFF\xFE") || octets.startsWith("\xFE\xFF"))
        return fichiers::detail::texteDepuisOctets(octets);
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString texte = utf8.decode(octets);
    if (!utf8.hasError())
        return texte;
    return fichiers::depuisWindows1252(octets);
}

QStringList lireNoms(QByteArrayView octets)
{
    static const QRegularExpression finDeLigne(QStringLiteral("\r\n|\n|\r"));
    QStringList lignes = decoder(octets).split(finDeLigne);
    while (!lignes.isEmpty() && lignes.constFirst().trimmed().isEmpty())
        lignes.removeFirst();
    QStringList noms;
    if (lignes.isEmpty())
        return noms;
    const auto colonnes = entete(lignes.constFirst());
    if (colonnes)
        lignes.removeFirst();
    for (const QString &ligne : std::as_const(lignes)) {
        QString nom;
        if (colonnes) {
            const QStringList c = champs(ligne, colonnes->separateur);
            const QString prenom = c.value(colonnes->prenom);
            nom = prenom.trimmed() + u' ' + c.value(colonnes->nom).trimmed();
        } else {
            nom = ligne;
            // A one-column export may quote its names.
            const QString coupe = nom.trimmed();
            if (coupe.size() >= 2 && coupe.startsWith(u'"') && coupe.endsWith(u'"'))
                nom = champs(coupe, QChar(u'\0')).value(0);
        }
        nom = nom.simplified();
        if (!nom.isEmpty())
            noms << nom;
    }
    return noms;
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

Apercu preparer(const QString &classe, const QStringList &noms)
{
    Apercu apercu;
    const QString registre = fichiers::registreEleves(classe);
    const fichiers::LignesLues lu = fichiers::lireRegistre(registre);
    if (lu.defaut != Defaut::Aucun) {
        apercu.defaut = lu.defaut;
        apercu.fichier = registre;
        return apercu;
    }
    const fichiers::AutresClasses autres(classe);
    QStringList vus;
    for (const QString &nom : noms) {
        LigneApercu ligne;
        ligne.nom = nom;
        if (vus.contains(nom, Qt::CaseInsensitive)) {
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
    if (issue.defaut != Defaut::Aucun)
        issue.ajoutes = 0;
    return issue;
}

} // namespace tabulo::import_eleves
