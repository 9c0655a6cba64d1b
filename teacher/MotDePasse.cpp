#include "MotDePasse.h"

#include "Bibliotheque.h"

#include <QByteArray>

#include <string.h>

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
    int (*vérifier)(const char *empreinte, const char *texte, unsigned long long taille) = nullptr;
    int (*calculer)(char *empreinte, unsigned long place, const char *texte, unsigned long long taille) = nullptr;
};

const Empreinte &empreinteSodium()
{
    static const Empreinte fonctions = [] {
#ifdef TABULO_DOSSIER_EMPREINTE
        const QString dossierConstruction = QStringLiteral(TABULO_DOSSIER_EMPREINTE);
#else
        const QString dossierConstruction;
#endif
        const QString nom = QStringLiteral("tabulo_empreinte");
        Empreinte e;
        e.vérifier = reinterpret_cast<decltype(e.vérifier)>(
            résoudreDansBibliothèque(nom, "tabulo_empreinte_verifier_v1", dossierConstruction));
        e.calculer = reinterpret_cast<decltype(e.calculer)>(
            résoudreDansBibliothèque(nom, "tabulo_empreinte_calculer_v1", dossierConstruction));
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

    const char *données() const { return m_octets.constData(); }
    unsigned long long taille() const { return static_cast<unsigned long long>(m_octets.size()); }

private:
    QByteArray m_octets;
};

bool correspond(const QString &tapé, const QString &empreinte)
{
    const QByteArray chaîne = empreinte.toLatin1();
    const auto vérifier = empreinteSodium().vérifier;
    if (!vérifier || chaîne.isEmpty() || chaîne.size() >= qsizetype(placeEmpreinte))
        return false;
    const TexteSensible texte(tapé);
    return vérifier(chaîne.constData(), texte.données(), texte.taille()) == 1;
}

} // namespace

const Réglage<QString> &empreinte()
{
    static const Réglage<QString> réglage(QStringLiteral("enseignant/empreinteMotDePasse"),
                                          QString::fromLatin1(empreinteInitiale));
    return réglage;
}

bool vérifier(const QString &tapé)
{
    return correspond(tapé, empreinte().valeur());
}

Changement changer(const QString &actuel, const QString &nouveau, const QString &confirmation)
{
    if (!vérifier(actuel))
        return Changement::MauvaisActuel;
    if (nouveau.isEmpty())
        return Changement::NouveauVide;
    if (nouveau != confirmation)
        return Changement::NouveauxDifférents;

    char chaîne[placeEmpreinte];
    const TexteSensible texte(nouveau);
    const auto calculer = empreinteSodium().calculer;
    if (!calculer || calculer(chaîne, placeEmpreinte, texte.données(), texte.taille()) != 1)
        return Changement::ÉchecEnregistrement;
    if (!empreinte().écrire(QString::fromLatin1(chaîne)))
        return Changement::ÉchecEnregistrement;
    return Changement::Fait;
}

} // namespace tabulo::motdepasse
