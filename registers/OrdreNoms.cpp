// SPDX-License-Identifier: GPL-3.0-or-later
#include "OrdreNoms.h"

#include <QCollatorSortKey>
#include <algorithm>
#include <numeric>
#include <vector>

namespace tabulo {

OrdreNoms::OrdreNoms()
    : m_sansCasse(QLocale(QLocale::French, QLocale::France))
    , m_avecCasse(QLocale(QLocale::French, QLocale::France))
{
    m_sansCasse.setCaseSensitivity(Qt::CaseInsensitive);
    m_avecCasse.setCaseSensitivity(Qt::CaseSensitive);
}

bool OrdreNoms::avant(const QString &a, const QString &b) const
{
    if (const int c = m_sansCasse.compare(a, b))
        return c < 0;
    if (const int c = m_avecCasse.compare(a, b))
        return c < 0;
    // Equal to the collator yet different (other Unicode forms of one
    // accent): the code units decide, so the order stays total.
    return a < b;
}

void OrdreNoms::trier(QStringList &noms) const
{
    // A register written by this program is already in order: checking that
    // costs one comparison per name.
    const auto plusPetit = [this](const QString &a, const QString &b) { return avant(a, b); };
    if (std::is_sorted(noms.cbegin(), noms.cend(), plusPetit))
        return;

    std::vector<QCollatorSortKey> cles;
    cles.reserve(std::size_t(noms.size()));
    for (const QString &nom : std::as_const(noms))
        cles.push_back(m_sansCasse.sortKey(nom));
    std::vector<qsizetype> ordre(std::size_t(noms.size()));
    std::iota(ordre.begin(), ordre.end(), qsizetype(0));
    std::sort(ordre.begin(), ordre.end(), [&](qsizetype i, qsizetype j) {
        if (const int c = cles[std::size_t(i)].compare(cles[std::size_t(j)]))
            return c < 0;
        return avant(noms.at(i), noms.at(j));
    });
    QStringList tries;
    tries.reserve(noms.size());
    for (const qsizetype i : ordre)
        tries.append(noms.at(i));
    noms = std::move(tries);
}

qsizetype OrdreNoms::position(const QStringList &tries, const QString &nom) const
{
    const auto apres = std::upper_bound(tries.cbegin(), tries.cend(), nom,
                                        [this](const QString &a, const QString &b) { return avant(a, b); });
    return apres - tries.cbegin();
}

} // namespace tabulo
