// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the tests of the game rules share: the rules with their seams and the
// screen their changes reach, draws that give chosen questions, and checks of
// what the child sees.

#include "DoublesJeu.h"
#include "EcranPartie.h"
#include "Partie.h"

#include <QStringList>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace tabulo::essais {


// The rules, their seams and the screen their changes reach. Later questions vary: after the
// numbers a test gives it, the random source spreads its values.
struct Jeu
{
    explicit Jeu(std::vector<double> tirages = {})
        : Jeu(std::make_unique<essais::HasardFixe>(std::move(tirages), true),
              std::make_unique<essais::DateFixe>(Date{12, 11, 2007}), std::make_unique<essais::TempsFixe>())
    {
    }

    essais::HasardFixe *hasard;
    essais::DateFixe *date;
    essais::TempsFixe *temps;
    Partie partie;
    EcranPartie ecran;

    const EtatPartie &etat() const { return partie.etat(); }
    Changements montrer(Changements changements)
    {
        ecran.appliquer(changements);
        return changements;
    }

    // The window's opening, a table choice, then "&Jouer" with its first question.
    void commencer(int table = 7)
    {
        montrer(partie.DemarrageJeu());
        montrer(partie.ChoisirTable(table));
        rejouer();
    }
    // "&Jouer", or "&Rejouer": the same table again.
    void rejouer() { montrer(partie.Jouer("Zoé")); }
    // A click and the four ticks of the ray, 100 ms apart; the last tick judges.
    void repondre(int N)
    {
        montrer(partie.ClicNombre(N));
        for (int t = 0; t < 4; ++t) {
            temps->ms += 100;
            montrer(partie.TopRayon());
        }
    }
    void secondes(int n)
    {
        for (int s = 0; s < n; ++s)
            montrer(partie.SecondeEcoulee());
    }

private:
    Jeu(std::unique_ptr<essais::HasardFixe> h, std::unique_ptr<essais::DateFixe> d,
        std::unique_ptr<essais::TempsFixe> t)
        : hasard(h.get()), date(d.get()), temps(t.get()), partie(std::move(h), std::move(d), std::move(t))
    {
    }
};

// The draws of one question of the table list, A first: the five candidates
// then stay in order, B × A, B × A + 1, B × A + 10, B × (A + 1), B × (A − 1).
inline std::vector<double> question(int A)
{
    return {(A - 0.5) / 9, 0, 0, 0, 0, 0};
}

inline std::vector<double> questions(std::initializer_list<int> nombres)
{
    std::vector<double> tirages;
    for (int A : nombres) {
        const std::vector<double> q = question(A);
        tirages.insert(tirages.end(), q.begin(), q.end());
    }
    return tirages;
}

// "8 × 7 = 56" as the list of facts to revise writes it.
inline QString fait(int A, int B)
{
    return QStringLiteral("%1\u00A0×\u00A0%2\u00A0=\u00A0%3").arg(A).arg(B).arg(A * B);
}

inline int boutonJuste(const EtatPartie &e)
{
    for (int N = 1; N <= 5; ++N)
        if (e.Choix[N] == e.NombreB * e.NombreA)
            return N;
    return 0;
}

// The wrong buttons of the current question, top to bottom.
inline std::vector<int> boutonsFaux(const EtatPartie &e)
{
    std::vector<int> faux;
    for (int N = 1; N <= 5; ++N)
        if (e.Choix[N] != e.NombreB * e.NombreA)
            faux.push_back(N);
    return faux;
}

inline QStringList choix(const EtatPartie &e)
{
    QStringList textes;
    for (int N = 1; N <= 5; ++N)
        textes << QString::number(e.Choix[N]);
    return textes;
}

// Plays the motif, 'J' a right answer and 'F' a wrong one (the next wrong button of the
// question), with the clock ticked `secondes` times first.
inline void jouer(Jeu &jeu, const QString &motif, int secondes)
{
    jeu.secondes(secondes);
    std::size_t fauxSurLaQuestion = 0;
    for (const QChar coup : motif) {
        const bool juste = coup == QLatin1Char('J');
        const int N = juste ? boutonJuste(jeu.etat()) : boutonsFaux(jeu.etat()).at(fauxSurLaQuestion++);
        if (juste)
            fauxSurLaQuestion = 0;
        jeu.repondre(N);
    }
}

inline QString fois(int n, char coup) { return QString(n, QLatin1Char(coup)); }

// The question on screen: A, the five values, every button usable, and the
// whole question as a screen reader reads it.
inline void verifierQuestion(const Jeu &jeu)
{
    const EcranPartie &e = jeu.ecran;
    QCOMPARE(e.texte(Controle::lblNombreA), QString::number(jeu.etat().NombreA));
    QCOMPARE(e.texte(Controle::Question), QStringLiteral("%1 fois %2").arg(jeu.etat().NombreA).arg(jeu.etat().NombreB));
    QCOMPARE(e.boutons(), choix(jeu.etat()));
    for (int N = 1; N <= 5; ++N)
        QVERIFY(e.actif(Controle::cmdNombre, N));
}

// The figures of a game about to start: counters "0", gauges empty, the
// score hidden, the clock at "0" s.
inline void verifierFiguresAZero(const EcranPartie &e)
{
    QCOMPARE(e.texte(Controle::RepJ), QStringLiteral("0"));
    QCOMPARE(e.texte(Controle::TotalRep), QStringLiteral("0"));
    for (Controle jauge : {Controle::ProgressBar1, Controle::ProgressBar2, Controle::ProgressBar3})
        QCOMPARE(e.valeur(jauge), 0);
    for (Controle c : {Controle::ProgressBar4, Controle::lblBilan, Controle::lblBil, Controle::lblsur100})
        QVERIFY(e.cache(c));
    QCOMPARE(e.texte(Controle::lblNbMin), QString());
    QCOMPARE(e.texte(Controle::lblNbS), QStringLiteral("0"));
}

// The screen of a finished game, whatever its score.
inline void verifierFinDePartie(const EcranPartie &e, int bilan, int jauge)
{
    QCOMPARE(e.texte(Controle::lblNombreA), QString());
    QCOMPARE(e.texte(Controle::Question), QString());
    QCOMPARE(e.boutons(), QStringList(5, QString()));
    for (int N = 1; N <= 5; ++N)
        QVERIFY(e.inactif(Controle::cmdNombre, N));
    QCOMPARE(e.texte(Controle::cmdJouer), QStringLiteral("&Rejouer"));
    QCOMPARE(e.police(Controle::cmdJouer), 16);
    QVERIFY(e.actif(Controle::cmdJouer));
    QCOMPARE(e.texte(Controle::TotalRep), QStringLiteral("20"));
    QCOMPARE(e.valeur(Controle::ProgressBar2), 20);
    QVERIFY(e.inactif(Controle::Timer1));
    for (Controle c : {Controle::ProgressBar4, Controle::lblBilan, Controle::lblBil, Controle::lblsur100,
                       Controle::lblChangElev, Controle::lblChoixTable})
        QVERIFY(e.montre(c));
    QCOMPARE(e.texte(Controle::lblBil), QString::number(bilan));
    QCOMPARE(e.valeur(Controle::ProgressBar4), jauge);
    QVERIFY(e.cache(Controle::lblChoixResultat));
    QVERIFY(e.cache(Controle::lblResultFaux));
    for (int table = 2; table <= 9; ++table)
        QVERIFY(e.actif(Controle::mnuTable, table));
    QVERIFY(e.actif(Controle::mnuEntChoixNomElev));
    QVERIFY(e.actif(Controle::mnuLectResultElevChoisi));
    QVERIFY(e.inactif(Controle::mnuEleveDefaut));
    QVERIFY(e.inactif(Controle::mnuEnleverEleveDefaut));
    QVERIFY(e.actif(Controle::ListeTables));
}


} // namespace tabulo::essais
