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
class SonsHorodatés : public Sons
{
public:
    SonsHorodatés(Sons &réels, const QElapsedTimer &chrono) : m_réels(réels), m_chrono(chrono) {}

    void jouer(Clip clip) override
    {
        if (clip == Clip::BonneRéponse && !jugement)
            jugement = m_chrono.nsecsElapsed();
        m_réels.jouer(clip);
    }
    void bip() override { m_réels.bip(); }

    std::optional<qint64> jugement;

private:
    Sons &m_réels;
    const QElapsedTimer &m_chrono;
};

void afficher(const QString &ligne)
{
    std::fputs(qPrintable(ligne + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// Runs the event loop until the condition holds or the time is up.
bool attendre(const std::function<bool()> &condition, int délaiMs)
{
    QElapsedTimer attente;
    attente.start();
    while (!condition()) {
        if (attente.elapsed() > délaiMs)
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
    QtBoîtesMessage boîtes;
    QtSons sonsRéels;
    SonsHorodatés sons(sonsRéels, chrono);
    Tabulo4 fenêtre({boîtes, sons, hasardHorloge(), dateSystème()});
    fenêtre.show();
    patienter(500);

    auto *cmdJouer = fenêtre.findChild<QPushButton *>(QStringLiteral("cmdJouer"));
    auto *liste = fenêtre.findChild<QListWidget *>(QStringLiteral("ListeTables"));
    auto *lblNombreA = fenêtre.findChild<QLabel *>(QStringLiteral("lblNombreA"));
    auto *lblNombreB = fenêtre.findChild<QLabel *>(QStringLiteral("lblNombreB"));
    auto *lblNbMin = fenêtre.findChild<QLabel *>(QStringLiteral("lblNbMin"));
    auto *lblNbS = fenêtre.findChild<QLabel *>(QStringLiteral("lblNbS"));
    auto *mnuSons = fenêtre.findChild<QAction *>(QStringLiteral("mnuSons"));
    auto *Timer1 = fenêtre.findChild<QTimer *>(QStringLiteral("Timer1"));
    if (!cmdJouer || !liste || !lblNombreA || !lblNombreB || !lblNbMin || !lblNbS || !mnuSons || !Timer1) {
        afficher(QStringLiteral("erreur contrôles introuvables"));
        return 1;
    }

    fenêtre.setNomElève(QStringLiteral("Banc d'essai"));
    fenêtre.setÉlèveAffiché(QStringLiteral("Banc d'essai"));
    fenêtre.setListeTablesActive(true);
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
            auto *bouton = fenêtre.findChild<QPushButton *>(QStringLiteral("cmdNombre%1").arg(N));
            if (bouton && bouton->isEnabled() && bouton->text().toInt() == produit)
                return bouton;
        }
        return nullptr;
    };

    nouvellePartie();
    int mesurés = 0;
    while (mesurés < clics) {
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
            ++mesurés;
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
    QObject::connect(Timer1, &QTimer::timeout, &fenêtre, [&] { tops.push_back(chrono.nsecsElapsed()); });
    attendre([&] { return cmdJouer->isEnabled(); }, 10000);
    const qint64 départ = chrono.nsecsElapsed();
    cmdJouer->click();
    patienter(secondes * 1000 + 500);

    qint64 pire = 0;
    for (std::size_t i = 0; i < tops.size(); ++i)
        pire = std::max(pire, tops[i] - départ - qint64(i + 1) * 1000000000);
    const qint64 dérive = tops.empty() ? 0 : tops.back() - départ - qint64(tops.size()) * 1000000000;
    afficher(QStringLiteral("horloge %1 %2 %3")
                 .arg(tops.size())
                 .arg(double(dérive) / 1e6, 0, 'f', 2)
                 .arg(double(pire) / 1e6, 0, 'f', 2));
    afficher(QStringLiteral("affiché %1 %2").arg(lblNbMin->text().isEmpty() ? QStringLiteral("0") : lblNbMin->text(),
                                                  lblNbS->text()));
    return 0;
}
