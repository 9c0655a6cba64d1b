// How long a child waits for the student dialog of a big class:
//   tabulo_registre_eleves [NOMS] [FOIS]
// A register of NOMS names (10,000 by default) is opened through the real
// main window's menu entry, FOIS times each (15 by default), and timed from
// the click on the entry to the dialog shown and painted with its whole list.
// Two registers: one as the program writes it (already in order) and one
// edited by hand (in no order, letter case mixed), which has to be sorted.
// Alongside, in the same run: a plain QListWidget with sorting on, filled
// with the same names, shown and painted the same way.
// Then OK, which rewrites the register, is timed too.
//
// Budget: the dialog ready in under 100 ms, and at most 3 times the plain
// sorted list. Prints medians; exits with 1 when over budget.
// Runs in a scratch working directory.

#include "FichiersDonnees.h"
#include "Style.h"
#include "Tabulo4.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace tabulo;

namespace {

class BoîtesComptées : public BoîtesMessage
{
public:
    RéponseMessage afficher(QWidget *, StyleMessage, const QString &invite, const QString &) override
    {
        std::fprintf(stderr, "message inattendu : %s\n", qPrintable(invite));
        ++nombre;
        return RéponseMessage::OK;
    }
    int nombre = 0;
};

class Silence : public Sons
{
public:
    void jouer(Clip) override {}
    void bip() override {}
};

class DateFixe : public SourceDate
{
public:
    Date aujourdhui() override { return {1, 9, 2008}; }
};

// Distinct names "Prénom Nom", accents included, one in seven in small
// letters, in a fixed shuffled order.
QStringList noms(int nombre)
{
    const QStringList débuts{"É", "A", "Lé", "Ma", "Jo", "Chlo", "Ra", "Ni", "Ca", "Zo", "Ma", "Bé"};
    const QStringList fins{"lise", "na", "o", "ël", "rie", "é", "an", "mi", "line", "ric", "this", "nédicte"};
    const QStringList racines{"Mar", "Ber", "Du", "Pe", "Le", "Ro", "Fa", "Gi", "Mo", "Ch", "Lé", "Ré"};
    const QStringList suffixes{"tin", "nard", "rand", "tit", "roy", "ux", "bre", "rard", "rel", "evalier", "ger", "my"};
    QStringList prénoms;
    for (const QString &d : débuts)
        for (const QString &f : fins)
            prénoms << d + f;
    prénoms.removeDuplicates();
    QStringList familles;
    for (const QString &r : racines)
        for (const QString &s : suffixes)
            familles << r + s;
    familles.removeDuplicates();
    QStringList tous;
    for (int i = 0; tous.size() < nombre; ++i) {
        QString nom = prénoms.at(i % prénoms.size()) + u' ' + familles.at((i / prénoms.size()) % familles.size());
        if (i >= prénoms.size() * familles.size())
            nom += QStringLiteral(" %1").arg(i / (prénoms.size() * familles.size()) + 1);
        if (i % 7 == 3)
            nom = nom.toLower();
        tous << nom;
    }
    std::mt19937 hasard(20080901);
    std::shuffle(tous.begin(), tous.end(), hasard);
    return tous;
}

void attendre(const std::function<bool()> &condition)
{
    QElapsedTimer attente;
    attente.start();
    while (!condition() && attente.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 2);
}

// Shown, then painted at once: what the child sees.
void montrerEtPeindre(QWidget *fenêtre)
{
    fenêtre->show();
    attendre([fenêtre] { return fenêtre->windowHandle() && fenêtre->windowHandle()->isExposed(); });
    fenêtre->repaint();
}

double médiane(std::vector<double> valeurs)
{
    std::sort(valeurs.begin(), valeurs.end());
    return valeurs.empty() ? 0 : valeurs[valeurs.size() / 2];
}

QWidget *dialogueÉlèves()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("frmEntChoixNomElev") && w->isVisible())
            return w;
    }
    return nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int nombre = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const int fois = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 15;

    QTemporaryDir dossier;
    if (!dossier.isValid() || !QDir::setCurrent(dossier.path()))
        return 2;
    const QStringList désordre = noms(nombre);

    BoîtesComptées boîtes;
    Silence sons;
    Tabulo4 principale({boîtes, sons, hasardHorloge(), std::make_unique<DateFixe>(), [] {}});
    montrerEtPeindre(&principale);
    principale.setClasse(QStringLiteral("CM1"));
    QAction *entrée = principale.findChild<QAction *>(QStringLiteral("mnuEntChoixNomElev"));
    const QString registre = fichiers::registreÉlèves(QStringLiteral("CM1"));

    // One opening: from the menu entry to the painted dialog; then OK on the
    // first name of the list.
    auto ouverture = [&](double &msPrêt, double &msOK) {
        QElapsedTimer chrono;
        chrono.start();
        entrée->trigger();
        QWidget *dialogue = dialogueÉlèves();
        if (!dialogue)
            return false;
        montrerEtPeindre(dialogue);
        msPrêt = chrono.nsecsElapsed() / 1e6;
        auto *liste = dialogue->findChild<QListWidget *>();
        if (!liste || liste->count() != nombre)
            return false;
        dialogue->findChild<QLineEdit *>()->setText(liste->item(0)->text());
        chrono.restart();
        dialogue->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        msOK = chrono.nsecsElapsed() / 1e6;
        return !dialogueÉlèves() && principale.isEnabled();
    };

    // The plain control: sorted QListWidget of the same size and font, in
    // its own window, filled, shown and painted.
    auto témoin = [&] {
        QElapsedTimer chrono;
        chrono.start();
        QWidget fenêtre;
        fenêtre.setFont(police(QStringLiteral("Times New Roman"), 12));
        fenêtre.setFixedSize(twips(6255), twips(4020));
        QListWidget liste(&fenêtre);
        // Where the dialog's list lies, under its edit box.
        liste.setGeometry(twips(1800), twips(1320) + 24, twips(2535), twips(2175) - 24);
        liste.setSortingEnabled(true);
        liste.addItems(désordre);
        montrerEtPeindre(&fenêtre);
        return chrono.nsecsElapsed() / 1e6;
    };

    std::vector<double> tÉcrit, tDésordre, tTémoin, tOK;
    for (int i = 0; i < fois + 1; ++i) {
        double prêt = 0, ok = 0;
        if (!fichiers::réécrire(registre, désordre) || !ouverture(prêt, ok))
            return 2;
        const double témoinMs = témoin();
        double prêtTrié = 0, okTrié = 0;
        if (!ouverture(prêtTrié, okTrié))
            return 2;
        if (i == 0)
            continue; // the first round warms caches and fonts
        tDésordre.push_back(prêt);
        tÉcrit.push_back(prêtTrié);
        tTémoin.push_back(témoinMs);
        tOK.push_back(okTrié);
    }
    if (fichiers::lireLignes(registre).size() != nombre || boîtes.nombre != 0)
        return 2;

    const double écrit = médiane(tÉcrit), enDésordre = médiane(tDésordre), contrôle = médiane(tTémoin);
    const double pire = std::max(écrit, enDésordre);
    std::printf("noms %d, %d fois, plateforme %s (médianes, ms)\n", nombre, fois,
                qPrintable(QGuiApplication::platformName()));
    std::printf("dialogue prêt, registre écrit par le programme : %7.1f\n", écrit);
    std::printf("dialogue prêt, registre en désordre          : %7.1f\n", enDésordre);
    std::printf("QListWidget trié, même remplissage            : %7.1f\n", contrôle);
    std::printf("OK (registre réécrit)                          : %7.1f\n", médiane(tOK));
    std::printf("rapport au pire / témoin                       : %7.2f\n", pire / contrôle);
    const bool tenu = pire < 100 && pire <= 3 * contrôle;
    std::printf("budget (< 100 ms et <= 3 x le témoin)           : %s\n", tenu ? "tenu" : "DÉPASSÉ");
    return tenu ? 0 : 1;
}
