// SPDX-License-Identifier: GPL-3.0-or-later
#include "MotDePasse.h"

#include "Bibliotheque.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>

#include <cerrno>
#include <optional>
#include <string.h>
#include <sys/stat.h>

namespace tabulo::motdepasse {

namespace {

// crypto_pwhash_str of the password the program shipped with, made once with
// the interactive limits tabulo_empreinte uses; the password itself is in no
// file.
const char *const empreinteInitiale =
    "$argon2id$v=19$m=65536,t=2,p=1$SnLuwi1SFZ5cU96R7N4lDg$wS0NttxJcKJHDtfYc3WckIMJEEwNNY96DOGHiv/z16w";

// libsodium, through the tabulo_empreinte library, loaded at the first check
// or change. Without that library every password is refused and none can be
// stored, as with a damaged setting.
struct Empreinte
{
    int (*verifier)(const char *empreinte, const char *texte, unsigned long long taille) = nullptr;
    int (*calculer)(char *empreinte, unsigned long place, const char *texte, unsigned long long taille) = nullptr;
};

const Empreinte &empreinteSodium()
{
    static const Empreinte fonctions = [] {
        const QString nom = QStringLiteral("tabulo_empreinte");
        Empreinte e;
        e.verifier = reinterpret_cast<decltype(e.verifier)>(
            resoudreDansBibliotheque(nom, "tabulo_empreinte_verifier_v1"));
        e.calculer = reinterpret_cast<decltype(e.calculer)>(
            resoudreDansBibliotheque(nom, "tabulo_empreinte_calculer_v1"));
        return e;
    }();
    return fonctions;
}

// libsodium's crypto_pwhash_STRBYTES, the room a hash string takes.
constexpr unsigned long placeEmpreinte = 128;

// The exact typed text, as UTF-8; wiped once hashed or compared.
class TexteSensible
{
public:
    explicit TexteSensible(const QString &texte) : m_octets(texte.toUtf8()) {}
    ~TexteSensible() { explicit_bzero(m_octets.data(), size_t(m_octets.size())); }
    TexteSensible(const TexteSensible &) = delete;
    TexteSensible &operator=(const TexteSensible &) = delete;

    const char *donnees() const { return m_octets.constData(); }
    unsigned long long taille() const { return static_cast<unsigned long long>(m_octets.size()); }

private:
    QByteArray m_octets;
};

bool correspond(const QString &tape, const QString &empreinte)
{
    const QByteArray chaine = empreinte.toLatin1();
    const auto verifier = empreinteSodium().verifier;
    if (!verifier || chaine.isEmpty() || chaine.size() >= qsizetype(placeEmpreinte))
        return false;
    const TexteSensible texte(tape);
    return verifier(chaine.constData(), texte.donnees(), texte.taille()) == 1;
}

// A salted hash of the text; nothing when libsodium cannot be loaded.
std::optional<QString> hacher(const QString &nouveau)
{
    char chaine[placeEmpreinte];
    const TexteSensible texte(nouveau);
    const auto calculer = empreinteSodium().calculer;
    if (!calculer || calculer(chaine, placeEmpreinte, texte.donnees(), texte.taille()) != 1)
        return std::nullopt;
    return QString::fromLatin1(chaine);
}

QString &cheminSysteme()
{
    static QString chemin =
        QLibraryInfo::path(QLibraryInfo::SettingsPath) + QStringLiteral("/Tabulo/Tabulo.conf");
    return chemin;
}

// The hash the system-wide file holds: nothing when the file plainly does
// not exist, or holds other settings and no password (the class folder set
// for every account); an empty text, which no password matches, when it
// cannot be read, cannot even be looked for (a folder closed to the user),
// or is no settings file.
std::optional<QString> empreinteSysteme()
{
    const QString chemin = fichierSysteme();
    struct stat etat {};
    if (::stat(QFile::encodeName(chemin).constData(), &etat) != 0)
        return errno == ENOENT ? std::nullopt : std::optional<QString>(QString());
    QFile lisible(chemin);
    if (!lisible.open(QIODevice::ReadOnly))
        return QString();
    lisible.close();
    const QSettings systeme(chemin, QSettings::IniFormat);
    if (systeme.status() != QSettings::NoError)
        return QString();
    if (!systeme.contains(empreinte().cle()))
        return std::nullopt;
    return systeme.value(empreinte().cle()).toString();
}

} // namespace

const Reglage<QString> &empreinte()
{
    static const Reglage<QString> reglage(QStringLiteral("enseignant/empreinteMotDePasse"),
                                          QString::fromLatin1(empreinteInitiale));
    return reglage;
}

QString fichierSysteme()
{
    return cheminSysteme();
}

void setFichierSysteme(const QString &chemin)
{
    cheminSysteme() = chemin;
}

bool fixeParAdministrateur()
{
    return empreinteSysteme().has_value();
}

bool verifier(const QString &tape)
{
    if (const auto systeme = empreinteSysteme())
        return correspond(tape, *systeme);
    return correspond(tape, empreinte().valeur());
}

bool origineEnVigueur(const QString &tape)
{
    if (fixeParAdministrateur())
        return false;
    const QString actuelle = empreinte().valeur();
    return actuelle == QLatin1String(empreinteInitiale) || correspond(tape, QString::fromLatin1(empreinteInitiale));
}

namespace {

// What is refused in a new password before anything is written.
std::optional<Changement> refusNouveau(const QString &nouveau, const QString &confirmation)
{
    if (nouveau.isEmpty())
        return Changement::NouveauVide;
    // Characters as the teacher counts them, not UTF-16 units.
    if (nouveau.toUcs4().size() < longueurMinimale)
        return Changement::NouveauTropCourt;
    if (nouveau != confirmation)
        return Changement::NouveauxDifferents;
    return std::nullopt;
}

} // namespace

Changement changer(const QString &actuel, const QString &nouveau, const QString &confirmation)
{
    if (fixeParAdministrateur())
        return Changement::FixeParAdministrateur;
    if (!verifier(actuel))
        return Changement::MauvaisActuel;
    if (const auto refus = refusNouveau(nouveau, confirmation))
        return *refus;
    const auto hache = hacher(nouveau);
    if (!hache || !empreinte().ecrire(*hache))
        return Changement::EchecEnregistrement;
    return Changement::Fait;
}

Changement fixerSysteme(const QString &nouveau, const QString &confirmation)
{
    if (const auto refus = refusNouveau(nouveau, confirmation))
        return *refus;
    const auto hache = hacher(nouveau);
    if (!hache)
        return Changement::EchecEnregistrement;

    // Every user reads it, only root writes it, whatever root's umask. A
    // folder already there is opened too: one closed to users would refuse
    // every password on the computer.
    const QString chemin = fichierSysteme();
    const QString dossier = QFileInfo(chemin).absolutePath();
    if (!QDir().mkpath(dossier) || ::chmod(QFile::encodeName(dossier).constData(), 0755) != 0)
        return Changement::EchecEnregistrement;
    QSettings systeme(chemin, QSettings::IniFormat);
    systeme.setValue(empreinte().cle(), *hache);
    systeme.sync();
    if (systeme.status() != QSettings::NoError
        || ::chmod(QFile::encodeName(chemin).constData(), 0644) != 0)
        return Changement::EchecEnregistrement;
    return Changement::Fait;
}

} // namespace tabulo::motdepasse
