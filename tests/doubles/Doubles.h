// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Test doubles for the outside world: they record what the program asked of the
// device and answer as the test tells them.

#include "DoublesJeu.h"
#include "Peripheriques.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace tabulo::essais {

struct MessageAffiche
{
    StyleMessage style;
    QString invite;
    QString titre;
};

class BoitesMessageDouble : public BoitesMessage
{
public:
    ReponseMessage afficher(QWidget *parent, StyleMessage style, const QString &invite,
                            const QString &titre) override;

    // Answers given in turn; once the queue is empty, the box's default
    // button: OK, or Non for a question.
    std::deque<ReponseMessage> reponses;
    QList<MessageAffiche> messages;
    // Runs while the box "waits", e.g. to let timers tick.
    std::function<void(const MessageAffiche &)> pendantAttente;

    void fermerOuvertes() override { ++fermetures; }
    int fermetures = 0;
};

// A voice that writes down what it is asked to say.
class VoixDouble : public Voix
{
public:
    void preparer(std::function<void(bool)> prete) override
    {
        ++preparations;
        if (prete)
            prete(disponible);
    }
    void dire(const QString &texte) override { dites << texte; }
    // Waits while `parle` is set, until finirParole().
    void apresParole(std::function<void()> ensuite) override
    {
        if (parle)
            enAttente.push_back(std::move(ensuite));
        else
            ensuite();
    }
    void setPerdue(std::function<void()> p) override { perdue = std::move(p); }
    void finirParole()
    {
        parle = false;
        for (const auto &ensuite : std::exchange(enAttente, {}))
            ensuite();
    }

    bool disponible = true; // a French voice is installed
    int preparations = 0;
    QStringList dites;
    bool parle = false; // a sentence is still being heard
    std::vector<std::function<void()>> enAttente;
    std::function<void()> perdue;
};

class SonsDouble : public Sons
{
public:
    void jouer(Clip clip) override { clips.push_back(clip); }
    void bip() override { ++bips; }

    std::vector<Clip> clips;
    int bips = 0;
};

// One entry per printer call, as text: "police Courier New", "taille 12", "gras 1", "italique 0",
// "souligné 1", "ligne <text>", "paysage 1", "fin".
class ImprimanteDouble : public Imprimante
{
public:
    void setNomPolice(const QString &nom) override { appels << QStringLiteral("police ") + nom; }
    void setTaillePolice(int points) override { appels << QStringLiteral("taille %1").arg(points); }
    void setGras(bool oui) override { appels << QStringLiteral("gras %1").arg(int(oui)); }
    void setItalique(bool oui) override { appels << QStringLiteral("italique %1").arg(int(oui)); }
    void setSouligne(bool oui) override { appels << QStringLiteral("souligné %1").arg(int(oui)); }
    void imprimerLigne(const QString &texte) override { appels << QStringLiteral("ligne ") + texte; }
    void setPaysage(bool oui) override { appels << QStringLiteral("paysage %1").arg(int(oui)); }
    void setNomDocument(const QString &nom) override { nomDocument = nom; }
    IssueImpression finDocument() override
    {
        appels << QStringLiteral("fin");
        nomsDocuments << nomDocument;
        nomDocument.clear();
        return issue;
    }

    QStringList lignes() const;
    QStringList appels;
    QString nomDocument;
    QStringList nomsDocuments; // the name of each ended document, in turn
    IssueImpression issue{SortieImpression::Imprimante, {}}; // what every end answers
};

} // namespace tabulo::essais

#include "FenetreEnseignant.h"
#include <QMainWindow>
#include <QMap>

namespace tabulo::essais {

// The main window reduced to its values, for testing a secondary window alone.
// Tests that matter for the user drive the real main window instead.
class FenetrePrincipaleDouble : public FenetreEnseignant
{
public:
    QWidget *widget() override { return &fenetre; }
    void setActive(bool a) override { active = a; fenetre.setEnabled(a); }
    QString classe() const override { return m_classe; }
    void setClasse(const QString &c) override { m_classe = c; }
    QString eleveAffiche() const override { return m_eleve; }
    void setEleveAffiche(const QString &e) override { m_eleve = e; }
    void setListeTablesActive(bool a) override { listeTablesActive = a; }
    void setChoixTableVisible(bool v) override { choixTableVisible = v; }
    void effacerAffichagePartie() override { ++effacements; }
    void remettreJouer() override { ++remisesJouer; }
    void oublierEleveSupprime(const QString &e) override
    {
        if (e != nomEleve)
            return;
        nomEleve.clear();
        m_eleve.clear();
        listeTablesActive = false;
        choixTableVisible = false;
        jouerActif = false;
    }
    void setEntreeActive(EntreeEnseignant e, bool a) override { entrees[e] = a; }
    bool entreeActive(EntreeEnseignant e) const override { return entrees.value(e, false); }

    QMainWindow fenetre;
    bool active = true;
    bool listeTablesActive = false;
    bool choixTableVisible = false;
    int effacements = 0;
    int remisesJouer = 0;
    QString nomEleve; // the student dialog's NomEleve
    bool jouerActif = false;
    QMap<EntreeEnseignant, bool> entrees;

private:
    QString m_classe;
    QString m_eleve;
};

} // namespace tabulo::essais
