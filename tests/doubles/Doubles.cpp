#include "Doubles.h"

namespace tabulo::essais {

RéponseMessage BoîtesMessageDouble::afficher(QWidget *, StyleMessage style, const QString &invite,
                                             const QString &titre)
{
    messages.append({style, invite, titre});
    if (pendantAttente)
        pendantAttente(messages.last());
    if (réponses.empty())
        return RéponseMessage::OK;
    const RéponseMessage réponse = réponses.front();
    réponses.pop_front();
    return réponse;
}

QStringList ImprimanteDouble::lignes() const
{
    QStringList résultat;
    for (const QString &appel : appels) {
        if (appel.startsWith(QLatin1String("ligne ")))
            résultat << appel.mid(6);
    }
    return résultat;
}

double HasardFixe::tirer()
{
    ++tirages;
    if (m_suivant < m_valeurs.size())
        return m_valeurs[m_suivant++];
    return 0.0;
}

} // namespace tabulo::essais
