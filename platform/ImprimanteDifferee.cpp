// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImprimanteDifferee.h"

#include "Bibliotheque.h"

#include <utility>

namespace tabulo {

ImprimanteDifferee::ImprimanteDifferee() = default;

ImprimanteDifferee::~ImprimanteDifferee() = default;

Imprimante *ImprimanteDifferee::reelle()
{
    // Set before the lookup, so the library is searched once only: when it or its factory is
    // missing, every later call gets null at once instead of searching again.
    if (!m_chargee) {
        m_chargee = true;
        using Fabrique = Imprimante *(*)();
        // The factory's result is owned by m_reelle from here on, and every later call forwards to
        // that one printer.
        const auto fabrique = reinterpret_cast<Fabrique>(resoudreDansBibliotheque(
            QStringLiteral("tabulo_imprimante_systeme"), "tabulo_imprimante_v1"));
        if (fabrique)
            m_reelle.reset(fabrique());
    }
    return m_reelle.get();
}

void ImprimanteDifferee::setNomPolice(const QString &nom)
{
    if (Imprimante *i = reelle())
        i->setNomPolice(nom);
}

void ImprimanteDifferee::setTaillePolice(int points)
{
    if (Imprimante *i = reelle())
        i->setTaillePolice(points);
}

void ImprimanteDifferee::setGras(bool oui)
{
    if (Imprimante *i = reelle())
        i->setGras(oui);
}

void ImprimanteDifferee::setItalique(bool oui)
{
    if (Imprimante *i = reelle())
        i->setItalique(oui);
}

void ImprimanteDifferee::setSouligne(bool oui)
{
    if (Imprimante *i = reelle())
        i->setSouligne(oui);
}

void ImprimanteDifferee::imprimerLigne(const QString &texte)
{
    if (Imprimante *i = reelle())
        i->imprimerLigne(texte);
    else
        m_lignesPerdues = true;
}

void ImprimanteDifferee::setPaysage(bool oui)
{
    if (Imprimante *i = reelle())
        i->setPaysage(oui);
}

void ImprimanteDifferee::setRole(Role role)
{
    if (Imprimante *i = reelle())
        i->setRole(role);
}

void ImprimanteDifferee::setNomDocument(const QString &nom)
{
    if (Imprimante *i = reelle())
        i->setNomDocument(nom);
}

IssueImpression ImprimanteDifferee::finDocument()
{
    if (Imprimante *i = reelle())
        return i->finDocument();
    // Reset so each document is judged alone: lines then finDocument() give Echec, and a second
    // finDocument() with no new lines gives Vide.
    const bool perdues = std::exchange(m_lignesPerdues, false);
    return {perdues ? SortieImpression::Echec : SortieImpression::Vide, {}};
}

} // namespace tabulo
