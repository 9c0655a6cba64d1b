// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window as the rules reach it: what each control shows after the
// display changes of one or more operations, applied in order as the window
// applies them. A rules test asserts what the child would see, so that two
// independent changes may swap places without failing it.

#include "Partie.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace tabulo::essais {

class EcranPartie
{
public:
    // Read back as "jamais" by texte() and valeur(): no change ever reached it.
    static inline const QString jamais = QStringLiteral("<jamais>");
    static constexpr int jamaisValeur = -99999;

    void appliquer(const Changements &changements);

    // Each of these is true only once a change has set it so.
    bool actif(Controle c, int indice = 0) const { return lire(c, indice, &Etat::actif) == true; }
    bool inactif(Controle c, int indice = 0) const { return lire(c, indice, &Etat::actif) == false; }
    bool montre(Controle c, int indice = 0) const { return lire(c, indice, &Etat::visible) == true; }
    bool cache(Controle c, int indice = 0) const { return lire(c, indice, &Etat::visible) == false; }
    // frmBravo, frmFin and the reference windows: shown at least once and
    // not closed since; closed.
    bool ouverte(Controle c, int indice = 0) const { return montre(c, indice) && !ferme(c, indice); }
    bool ferme(Controle c, int indice = 0) const { return lire(c, indice, &Etat::ferme) == true; }

    QString texte(Controle c, int indice = 0) const;
    int valeur(Controle c, int indice = 0) const;
    int police(Controle c, int indice = 0) const;
    int couleur(Controle c, int indice = 0) const;
    // Whether any change reached the control.
    bool touche(Controle c, int indice = 0) const { return m_etats.count({c, indice}) != 0; }

    // The five answer buttons' captions, top to bottom.
    QStringList boutons() const;

    // What was heard and stored, in order: Action::JouerClip or Action::Bip,
    // the records appended to results files, and the answers appended to
    // facts files with their player.
    struct AjoutFaits
    {
        std::string joueur;
        std::vector<ReponseFait> reponses;
    };
    std::vector<Action> sons;
    std::vector<ResultatPartie> resultats;
    // Where the keyboard was last sent, and everything a screen reader was
    // told, in order.
    std::optional<std::pair<Controle, int>> focus;
    QStringList annonces;
    // Everything "Lire à voix haute" was asked to say, in order.
    QStringList paroles;
    std::vector<AjoutFaits> faits;

private:
    struct Etat
    {
        std::optional<QString> texte;
        std::optional<bool> actif;
        std::optional<bool> visible;
        std::optional<bool> ferme;
        std::optional<int> valeur;
        std::optional<int> police;
        std::optional<int> couleur;
    };

    template<typename T>
    std::optional<T> lire(Controle c, int indice, std::optional<T> Etat::*champ) const
    {
        const auto trouve = m_etats.find({c, indice});
        return trouve == m_etats.end() ? std::nullopt : trouve->second.*champ;
    }

    std::map<std::pair<Controle, int>, Etat> m_etats;
};

} // namespace tabulo::essais
