// SPDX-License-Identifier: GPL-3.0-or-later
// libsodium's Argon2id in a library of its own, loaded by MotDePasse.cpp when
// a password is first checked or changed: libsodium stays out of the launch.
// Plain C entry points, so that the program needs no libsodium header either.

#include <QtGlobal>

#include <sodium.h>
#include <string.h>

namespace {

bool sodiumPret()
{
    static const bool pret = sodium_init() >= 0;
    return pret;
}

} // namespace

// 1 when the text matches the hash string (NUL-terminated); 0 otherwise,
// a damaged or over-long hash included.
extern "C" Q_DECL_EXPORT int tabulo_empreinte_verifier_v1(const char *empreinte, const char *texte,
                                                          unsigned long long taille)
{
    if (!sodiumPret() || !empreinte || strnlen(empreinte, crypto_pwhash_STRBYTES) >= crypto_pwhash_STRBYTES)
        return 0;
    return crypto_pwhash_str_verify(empreinte, texte, taille) == 0 ? 1 : 0;
}

// 1 when a salted hash of the text, with the interactive limits, was written
// (NUL-terminated) into empreinte, which holds place bytes.
extern "C" Q_DECL_EXPORT int tabulo_empreinte_calculer_v1(char *empreinte, unsigned long place, const char *texte,
                                                          unsigned long long taille)
{
    if (!sodiumPret() || place < crypto_pwhash_STRBYTES)
        return 0;
    return crypto_pwhash_str(empreinte, texte, taille, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                             crypto_pwhash_MEMLIMIT_INTERACTIVE)
                   == 0
               ? 1
               : 0;
}
