// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the real main window in process, as a child would, and times it:
//   tabulo_horloge CLICS SECONDES
// - CLICS right answers clicked one after the other, games restarted as they
//   end; for each, the delay from the click to the judgement (the moment the
//   right-answer clip is asked for), printed as "délai <ms>";
// - then a new game left alone for SECONDES seconds; every tick of the game
//   clock is stamped and "horloge <ticks> <drift ms> <worst tick ms>" gives
//   the last tick's lateness against the ideal second and the worst single
//   tick; "affiché <min> <s>" is what the clock labels show then.
// Runs in a scratch working directory: a finished game appends its result.

#include "QtPeripheriques.h"
#include "Tabulo4.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <optional>

using namespace tabulo;

namespace {

// The real sound device behind a stamp of each right-answer clip request:
// that request is the judgement's own effect.
class SonsHorodates : public Sons
{
public:
    SonsHorodates(Sons &reels, const QElapsedTimer &chrono) : m_reels(reels), m_chrono(chrono) {}

    void jouer(Clip clip) override
    {
        if (clip == Clip::BonneReponse && !jugement)
            jugement = m_chrono.nsecsElapsed();
        m_reels.jouer(clip);
    }
    void bip() override { m_reels.bip(); }

    std::optional<qint64> jugement;

private:
    Sons &m_reels;
    const QElapsedTimer &m_chrono;
};

void afficher(const QString &ligne)
{
    std::fputs(qPrintable(ligne + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// Runs the event loop until the condition holds or the time is up.
bool attendre(const std::function<bool()> &condition, int delaiMs)
{
    QElapsedTimer attente;
    attente.start();
    while (!condition()) {
        if (attente.elapsed() > delaiMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

void patienter(int ms)
{
    attendre([] { return false; }, ms);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    installerTraductionQt(application);
    const int clics = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 50;
    const int secondes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 600;

    QElapsedTimer chrono;
    chrono.start();
    QtBoitesMessage boites;
    QtSons sonsReels;
    SonsHorodates sons(sonsReels, chrono);
    Tabulo4 fenetre({boites, sons, hasardHorloge(), dateSysteme()});
    fenetre.show();
    patienter(500);

    auto *cmdJouer = fenetre.findChild<QPushButton *>(QStringLiteral("cmdJouer"));
    auto *liste = fenetre.findChild<QListWidget *>(QStringLiteral("ListeTables"));
    auto *lblNombreA = fenetre.findChild<QLabel *>(QStringLiteral("lblNombreA"));
    auto *lblNombreB = fenetre.findChild<QLabel *>(QStringLiteral("lblNombreB"));
    auto *lblNbMin = fenetre.findChild<QLabel *>(QStringLiteral("lblNbMin"));
    auto *lblNbS = fenetre.findChild<QLabel *>(QStringLiteral("lblNbS"));
    auto *mnuSons = fenetre.findChild<QAction *>(QStringLiteral("mnuSons"));
    auto *Timer1 = fenetre.findChild<QTimer *>(QStringLiteral("Timer1"));
    if (!cmdJouer || !liste || !lblNombreA || !lblNombreB || !lblNbMin || !lblNbS || !mnuSons || !Timer1) {
        afficher(QStringLiteral("erreur contrôles introuvables"));
        return 1;
    }

    fenetre.setNomEleve(QStringLiteral("Banc d'essai"));
    fenetre.setEleveAffiche(QStringLiteral("Banc d'essai"));
    fenetre.setListeTablesActive(true);
    liste->setCurrentRow(5); // the table of 7
    if (!mnuSons->isChecked())
        mnuSons->trigger();

    auto nouvellePartie = [&] {
        attendre([&] { return cmdJouer->isEnabled(); }, 10000);
        cmdJouer->click();
    };
    auto bonBouton = [&]() -> QPushButton * {
        const int produit = lblNombreA->text().toInt() * lblNombreB->text().toInt();
        for (int N = 1; N <= 5; ++N) {
            auto *bouton = fenetre.findChild<QPushButton *>(QStringLiteral("cmdNombre%1").arg(N));
            if (bouton && bouton->isEnabled() && bouton->text().toInt() == produit)
                return bouton;
        }
        return nullptr;
    };

    nouvellePartie();
    int mesures = 0;
    while (mesures < clics) {
        if (cmdJouer->isEnabled()) {
            // The game is over; let its reward window come and go.
            patienter(4500);
            nouvellePartie();
        }
        QPushButton *bouton = bonBouton();
        if (!bouton) {
            afficher(QStringLiteral("erreur pas de bonne réponse à l'écran"));
            return 1;
        }
        sons.jugement.reset();
        const qint64 clic = chrono.nsecsElapsed();
        bouton->click();
        if (attendre([&] { return sons.jugement.has_value(); }, 1500)) {
            afficher(QStringLiteral("délai %1").arg(double(*sons.jugement - clic) / 1e6, 0, 'f', 2));
            ++mesures;
        }
        patienter(100);
    }

    // A game can only be left by finishing it: answer on, unmeasured.
    while (!cmdJouer->isEnabled()) {
        QPushButton *bouton = bonBouton();
        if (!bouton)
            break;
        bouton->click();
        attendre([&] { return cmdJouer->isEnabled() || bonBouton() != bouton; }, 1500);
        patienter(100);
    }
    patienter(4500);
    std::vector<qint64> tops;
    QObject::connect(Timer1, &QTimer::timeout, &fenetre, [&] { tops.push_back(chrono.nsecsElapsed()); });
    attendre([&] { return cmdJouer->isEnabled(); }, 10000);
    const qint64 depart = chrono.nsecsElapsed();
    cmdJouer->click();
    patienter(secondes * 1000 + 500);

    qint64 pire = 0;
    for (std::size_t i = 0; i < tops.size(); ++i)
        pire = std::max(pire, tops[i] - depart - qint64(i + 1) * 1000000000);
    const qint64 derive = tops.empty() ? 0 : tops.back() - depart - qint64(tops.size()) * 1000000000;
    afficher(QStringLiteral("horloge %1 %2 %3")
                 .arg(tops.size())
                 .arg(double(derive) / 1e6, 0, 'f', 2)
                 .arg(double(pire) / 1e6, 0, 'f', 2));
    afficher(QStringLiteral("affiché %1 %2").arg(lblNbMin->text().isEmpty() ? QStringLiteral("0") : lblNbMin->text(),
                                                  lblNbS->text()));
    return 0;
}
