#include "MotDePasse.h"

#include <QByteArray>

#include <sodium.h>

namespace tabulo::motdepasse {

namespace {

// crypto_pwhash_str of the password the program shipped with, made once with
// the interactive limits below; the password itself is in no file.
const char *const empreinteInitiale =
    "$argon2id$v=19$m=65536,t=2,p=1$SnLuwi1SFZ5cU96R7N4lDg$wS0NttxJcKJHDtfYc3WckIMJEEwNNY96DOGHiv/z16w";

bool sodiumPrêt()
{
    static const bool prêt = sodium_init() >= 0;
    return prêt;
}

// The exact typed text, as UTF-8; wiped once hashed or compared.
class TexteSensible
{
public:
    explicit TexteSensible(const QString &texte) : m_octets(texte.toUtf8()) {}
    ~TexteSensible() { sodium_memzero(m_octets.data(), size_t(m_octets.size())); }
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
    if (!sodiumPrêt() || chaîne.isEmpty() || chaîne.size() >= qsizetype(crypto_pwhash_STRBYTES))
        return false;
    const TexteSensible texte(tapé);
    return crypto_pwhash_str_verify(chaîne.constData(), texte.données(), texte.taille()) == 0;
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

    char chaîne[crypto_pwhash_STRBYTES];
    const TexteSensible texte(nouveau);
    if (!sodiumPrêt()
        || crypto_pwhash_str(chaîne, texte.données(), texte.taille(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                             crypto_pwhash_MEMLIMIT_INTERACTIVE)
               != 0)
        return Changement::ÉchecEnregistrement;
    if (!empreinte().écrire(QString::fromLatin1(chaîne)))
        return Changement::ÉchecEnregistrement;
    return Changement::Fait;
}

} // namespace tabulo::motdepasse
