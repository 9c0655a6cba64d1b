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

} // namespace

const Reglage<QString> &empreinte()
{
    static const Reglage<QString> reglage(QStringLiteral("enseignant/empreinteMotDePasse"),
                                          QString::fromLatin1(empreinteInitiale));
    return reglage;
}

bool verifier(const QString &tape)
{
    return correspond(tape, empreinte().valeur());
}

Changement changer(const QString &actuel, const QString &nouveau, const QString &confirmation)
{
    if (!verifier(actuel))
        return Changement::MauvaisActuel;
    if (nouveau.isEmpty())
        return Changement::NouveauVide;
    if (nouveau != confirmation)
        return Changement::NouveauxDifferents;

    char chaine[placeEmpreinte];
    const TexteSensible texte(nouveau);
    const auto calculer = empreinteSodium().calculer;
    if (!calculer || calculer(chaine, placeEmpreinte, texte.donnees(), texte.taille()) != 1)
        return Changement::EchecEnregistrement;
    if (!empreinte().ecrire(QString::fromLatin1(chaine)))
        return Changement::EchecEnregistrement;
    return Changement::Fait;
}

} // namespace tabulo::motdepasse
