// SPDX-License-Identifier: GPL-3.0-or-later
#include "DoublesJeu.h"
#include "EcranPartie.h"

#include <QStringList>
#include <cmath>

namespace tabulo::essais {

double HasardFixe::tirer()
{
    ++tirages;
    // Given values come first, in order; m_suivant only moves forward, so values added later by
    // ajouter follow those still unread.
    if (m_suivant < m_valeurs.size())
        return m_valeurs[m_suivant++];
    if (!m_etaler)
        return 0.0;
    // With etaler, each draw adds a fixed step and keeps the fraction, staying within [0, 1): from
    // 0 the draws go 0.6180339887, 0.2360679774, 0.8541019661.
    m_x = std::fmod(m_x + 0.6180339887, 1.0);
    return m_x;
}

void EcranPartie::appliquer(const Changements &changements)
{
    for (const ChangementAffichage &ch : changements) {
        // operator[] creates an empty Etat on a control's first change, which touche() then
        // reports even for actions that store nothing in it, such as JouerClip or Focus.
        Etat &etat = m_etats[{ch.controle, ch.indice}];
        switch (ch.action) {
        case Action::Texte:
            etat.texte = QString::fromStdString(ch.texte);
            if (ch.controle == Controle::Annonce)
                annonces << *etat.texte;
            if (ch.controle == Controle::Voix)
                paroles << *etat.texte;
            break;
        case Action::Activer: etat.actif = true; break;
        case Action::Desactiver: etat.actif = false; break;
        // Showing clears ferme, so a window shown again after Fermer counts as ouverte once more.
        case Action::Montrer:
            etat.visible = true;
            etat.ferme = false;
            break;
        case Action::Cacher: etat.visible = false; break;
        case Action::Fermer:
            etat.visible = false;
            etat.ferme = true;
            break;
        case Action::Valeur: etat.valeur = ch.valeur; break;
        case Action::TaillePolice: etat.police = ch.valeur; break;
        case Action::Couleur: etat.couleur = ch.valeur; break;
        case Action::JouerClip:
        case Action::Bip: sons.push_back(ch.action); break;
        // Facts-file appends keep the player text and answers; any other control gets the change's
        // resultat appended.
        case Action::Ajouter:
            if (ch.controle == Controle::FichierFaits)
                faits.push_back({ch.texte, ch.reponses});
            else
                resultats.push_back(ch.resultat);
            break;
        case Action::Focus: focus = std::pair(ch.controle, ch.indice); break;
        }
    }
}

QString EcranPartie::texte(Controle c, int indice) const
{
    // An untouched control and a field no change has set both read as the jamais sentinel.
    return lire(c, indice, &Etat::texte).value_or(jamais);
}

int EcranPartie::valeur(Controle c, int indice) const
{
    return lire(c, indice, &Etat::valeur).value_or(jamaisValeur);
}

int EcranPartie::police(Controle c, int indice) const
{
    return lire(c, indice, &Etat::police).value_or(jamaisValeur);
}

int EcranPartie::couleur(Controle c, int indice) const
{
    return lire(c, indice, &Etat::couleur).value_or(jamaisValeur);
}

QStringList EcranPartie::boutons() const
{
    QStringList textes;
    // Reads indices 1 to 5 of cmdNombre; a button never captioned still adds jamais, so the list
    // always has five entries.
    for (int N = 1; N <= 5; ++N)
        textes << texte(Controle::cmdNombre, N);
    return textes;
}

} // namespace tabulo::essais
