#include "ImprimanteDifferee.h"

#include "Bibliotheque.h"

#include <utility>

namespace tabulo {

ImprimanteDifférée::ImprimanteDifférée() = default;

ImprimanteDifférée::~ImprimanteDifférée() = default;

Imprimante *ImprimanteDifférée::réelle()
{
    if (!m_chargée) {
        m_chargée = true;
#ifdef TABULO_DOSSIER_IMPRIMANTE
        const QString dossierConstruction = QStringLiteral(TABULO_DOSSIER_IMPRIMANTE);
#else
        const QString dossierConstruction;
#endif
        using Fabrique = Imprimante *(*)();
        const auto fabrique = reinterpret_cast<Fabrique>(résoudreDansBibliothèque(
            QStringLiteral("tabulo_imprimante_systeme"), "tabulo_imprimante_v1", dossierConstruction));
        if (fabrique)
            m_réelle.reset(fabrique());
    }
    return m_réelle.get();
}

void ImprimanteDifférée::setNomPolice(const QString &nom)
{
    if (Imprimante *i = réelle())
        i->setNomPolice(nom);
}

void ImprimanteDifférée::setTaillePolice(int points)
{
    if (Imprimante *i = réelle())
        i->setTaillePolice(points);
}

void ImprimanteDifférée::setGras(bool oui)
{
    if (Imprimante *i = réelle())
        i->setGras(oui);
}

void ImprimanteDifférée::setItalique(bool oui)
{
    if (Imprimante *i = réelle())
        i->setItalique(oui);
}

void ImprimanteDifférée::setSouligné(bool oui)
{
    if (Imprimante *i = réelle())
        i->setSouligné(oui);
}

void ImprimanteDifférée::imprimerLigne(const QString &texte)
{
    if (Imprimante *i = réelle())
        i->imprimerLigne(texte);
    else
        m_lignesPerdues = true;
}

void ImprimanteDifférée::setNomDocument(const QString &nom)
{
    if (Imprimante *i = réelle())
        i->setNomDocument(nom);
}

IssueImpression ImprimanteDifférée::finDocument()
{
    if (Imprimante *i = réelle())
        return i->finDocument();
    const bool perdues = std::exchange(m_lignesPerdues, false);
    return {perdues ? SortieImpression::Échec : SortieImpression::Vide, {}};
}

} // namespace tabulo
