// SPDX-License-Identifier: GPL-3.0-or-later
#include "Encodage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>

namespace tabulo::fichiers {

namespace {

// Windows-1252 is Latin-1 except for these 32 bytes. The five bytes the code
// page leaves undefined keep their C1 control, as Qt's own codec does, so
// every byte read can be written back unchanged.
constexpr std::array<char16_t, 32> de80a9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

const char *const nomCodePage = "windows-1252";


// Outside 0x80..0x9F the code page is Latin-1. Most names never leave that
// range, and handling it here keeps ICU's converter, which Qt loads on first
// use at a cost of over a megabyte, out of the program's start.
bool horsPlage80a9F(QByteArrayView octets)
{
    return std::none_of(octets.begin(), octets.end(), [](char octet) {
        const auto valeur = static_cast<unsigned char>(octet);
        return valeur >= 0x80 && valeur <= 0x9F;
    });
}

bool latin1SansPlage80a9F(QStringView texte)
{
    return std::all_of(texte.begin(), texte.end(), [](QChar c) {
        return c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF);
    });
}


} // namespace

namespace detail {

QString depuisWindows1252ParTable(QByteArrayView octets)
{
    QString texte;
    texte.reserve(octets.size());
    for (char octet : octets) {
        const auto valeur = static_cast<unsigned char>(octet);
        texte.append(valeur >= 0x80 && valeur <= 0x9F ? QChar(de80a9F[valeur - 0x80]) : QChar(valeur));
    }
    return texte;
}

std::optional<QByteArray> versWindows1252ParTable(QStringView texte)
{
    QByteArray octets;
    octets.reserve(texte.size());
    for (QChar c : texte) {
        const char16_t code = c.unicode();
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            octets.append(static_cast<char>(code));
            continue;
        }
        bool trouve = false;
        for (std::size_t i = 0; i < de80a9F.size() && !trouve; ++i) {
            if (de80a9F[i] == code) {
                octets.append(static_cast<char>(0x80 + i));
                trouve = true;
            }
        }
        if (!trouve)
            return std::nullopt;
    }
    return octets;
}

} // namespace detail

QString depuisWindows1252(QByteArrayView octets)
{
    if (horsPlage80a9F(octets))
        return QString::fromLatin1(octets);
    QStringDecoder decodeur(nomCodePage);
    if (!decodeur.isValid())
        return detail::depuisWindows1252ParTable(octets);
    return decodeur.decode(octets);
}

std::optional<QByteArray> versWindows1252(QStringView texte)
{
    if (latin1SansPlage80a9F(texte))
        return texte.toLatin1();
    // The code page has nothing beyond the first plane. Qt's converter keeps
    // a high surrogate that ends the text for a next call, and would drop it
    // without an error.
    if (std::any_of(texte.begin(), texte.end(), [](QChar c) { return c.isSurrogate(); }))
        return std::nullopt;
    QStringEncoder codeur(nomCodePage);
    if (!codeur.isValid())
        return detail::versWindows1252ParTable(texte);
    QByteArray octets = codeur.encode(texte);
    if (codeur.hasError())
        return std::nullopt;
    return octets;
}

} // namespace tabulo::fichiers
