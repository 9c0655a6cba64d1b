// SPDX-License-Identifier: GPL-3.0-or-later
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

class BoitesComptees : public BoitesMessage
{
public:
    ReponseMessage afficher(QWidget *, StyleMessage, const QString &invite, const QString &) override
    {
        std::fprintf(stderr, "message inattendu : %s\n", qPrintable(invite));
        ++nombre;
        return ReponseMessage::OK;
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
    const QStringList debuts{"É", "A", "Lé", "Ma", "Jo", "Chlo", "Ra", "Ni", "Ca", "Zo", "Ma", "Bé"};
    const QStringList fins{"lise", "na", "o", "ël", "rie", "é", "an", "mi", "line", "ric", "this", "nédicte"};
    const QStringList racines{"Mar", "Ber", "Du", "Pe", "Le", "Ro", "Fa", "Gi", "Mo", "Ch", "Lé", "Ré"};
    const QStringList suffixes{"tin", "nard", "rand", "tit", "roy", "ux", "bre", "rard", "rel", "evalier", "ger", "my"};
    QStringList prenoms;
    for (const QString &d : debuts)
        for (const QString &f : fins)
            prenoms << d + f;
    prenoms.removeDuplicates();
    QStringList familles;
    for (const QString &r : racines)
        for (const QString &s : suffixes)
            familles << r + s;
    familles.removeDuplicates();
    QStringList tous;
    for (int i = 0; tous.size() < nombre; ++i) {
        QString nom = prenoms.at(i % prenoms.size()) + u' ' + familles.at((i / prenoms.size()) % familles.size());
        if (i >= prenoms.size() * familles.size())
            nom += QStringLiteral(" %1").arg(i / (prenoms.size() * familles.size()) + 1);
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
void montrerEtPeindre(QWidget *fenetre)
{
    fenetre->show();
    attendre([fenetre] { return fenetre->windowHandle() && fenetre->windowHandle()->isExposed(); });
    fenetre->repaint();
}

double mediane(std::vector<double> valeurs)
{
    std::sort(valeurs.begin(), valeurs.end());
    return valeurs.empty() ? 0 : valeurs[valeurs.size() / 2];
}

QWidget *dialogueEleves()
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
    const QStringList desordre = noms(nombre);

    BoitesComptees boites;
    Silence sons;
    Tabulo4 principale({boites, sons, hasardHorloge(), std::make_unique<DateFixe>(), [] {}});
    montrerEtPeindre(&principale);
    principale.setClasse(QStringLiteral("CM1"));
    QAction *entree = principale.findChild<QAction *>(QStringLiteral("mnuEntChoixNomElev"));
    const QString registre = fichiers::registreEleves(QStringLiteral("CM1"));

    // One opening: from the menu entry to the painted dialog; then OK on the
    // first name of the list.
    auto ouverture = [&](double &msPret, double &msOK) {
        QElapsedTimer chrono;
        chrono.start();
        entree->trigger();
        QWidget *dialogue = dialogueEleves();
        if (!dialogue)
            return false;
        montrerEtPeindre(dialogue);
        msPret = chrono.nsecsElapsed() / 1e6;
        auto *liste = dialogue->findChild<QListWidget *>();
        if (!liste || liste->count() != nombre)
            return false;
        dialogue->findChild<QLineEdit *>()->setText(liste->item(0)->text());
        chrono.restart();
        dialogue->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        msOK = chrono.nsecsElapsed() / 1e6;
        return !dialogueEleves() && principale.isEnabled();
    };

    // The plain control: sorted QListWidget of the same size and font, in
    // its own window, filled, shown and painted.
    auto temoin = [&] {
        QElapsedTimer chrono;
        chrono.start();
        QWidget fenetre;
        fenetre.setFont(police(QStringLiteral("Times New Roman"), 12));
        fenetre.setFixedSize(twips(6255), twips(4020));
        QListWidget liste(&fenetre);
        // Where the dialog's list lies, under its edit box.
        liste.setGeometry(twips(1800), twips(1320) + 24, twips(2535), twips(2175) - 24);
        liste.setSortingEnabled(true);
        liste.addItems(desordre);
        montrerEtPeindre(&fenetre);
        return chrono.nsecsElapsed() / 1e6;
    };

    std::vector<double> tEcrit, tDesordre, tTemoin, tOK;
    for (int i = 0; i < fois + 1; ++i) {
        double pret = 0, ok = 0;
        if (!fichiers::reecrire(registre, desordre) || !ouverture(pret, ok))
            return 2;
        const double temoinMs = temoin();
        double pretTrie = 0, okTrie = 0;
        if (!ouverture(pretTrie, okTrie))
            return 2;
        if (i == 0)
            continue; // the first round warms caches and fonts
        tDesordre.push_back(pret);
        tEcrit.push_back(pretTrie);
        tTemoin.push_back(temoinMs);
        tOK.push_back(okTrie);
    }
    const fichiers::LignesLues relu = fichiers::lireRegistre(registre);
    if (relu.defaut != fichiers::Defaut::Aucun || relu.lignes.size() != nombre || boites.nombre != 0)
        return 2;

    const double ecrit = mediane(tEcrit), enDesordre = mediane(tDesordre), controle = mediane(tTemoin);
    const double pire = std::max(ecrit, enDesordre);
    std::printf("noms %d, %d fois, plateforme %s (médianes, ms)\n", nombre, fois,
                qPrintable(QGuiApplication::platformName()));
    std::printf("dialogue prêt, registre écrit par le programme : %7.1f\n", ecrit);
    std::printf("dialogue prêt, registre en désordre          : %7.1f\n", enDesordre);
    std::printf("QListWidget trié, même remplissage            : %7.1f\n", controle);
    std::printf("OK (registre réécrit)                          : %7.1f\n", mediane(tOK));
    std::printf("rapport au pire / témoin                       : %7.2f\n", pire / controle);
    const bool tenu = pire < 100 && pire <= 3 * controle;
    std::printf("budget (< 100 ms et <= 3 x le témoin)           : %s\n", tenu ? "tenu" : "DÉPASSÉ");
    return tenu ? 0 : 1;
}
