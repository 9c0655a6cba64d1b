// SPDX-License-Identifier: GPL-3.0-or-later
#include "BancTabulo4.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace tabulo::essais {

BancTabulo4::BancTabulo4(OptionsBanc options)
{
    // The default-student file must exist before the window is built. Without it the test run
    // stops.
    if (options.eleveParDefaut && !ecrireEleveDefaut())
        qFatal("DEFAUT.txt not written");
    // The clock is handed to the devices, but a raw pointer is kept in temps so the test can move
    // it while the window owns it.
    auto horloge = std::make_unique<TempsFixe>();
    temps = horloge.get();
    // A given random source is used, or else the fixed one.
    auto source = options.hasard ? std::move(options.hasard) : std::make_unique<HasardFixe>();
    // Each end of the program counts into terminaisons instead of quitting.
    PeripheriquesTabulo4 peripheriques{boites, sons, std::move(source), std::make_unique<DateFixe>(),
                                       [this] { ++terminaisons; }, std::move(options.imprimante),
                                       std::move(horloge)};
    peripheriques.voix = &voix;
    peripheriques.preparerPremiereImage = options.preparerPremiereImage;
    peripheriques.sauvegarde = std::move(options.sauvegarde);
    fenetre = std::make_unique<Tabulo4>(std::move(peripheriques));
    // Showing the window and waiting for it to be exposed happens only on request.
    if (options.afficher) {
        fenetre->show();
        if (!QTest::qWaitForWindowExposed(fenetre.get()))
            qFatal("main window not shown");
    }
}

QString BancTabulo4::texte(const QString &nom) const { return controle<QLabel>(nom)->text(); }

bool BancTabulo4::visible(const QString &nom) const { return controle(nom)->isVisibleTo(fenetre.get()); }

QPushButton *BancTabulo4::bouton(int N) const
{
    return controle<QPushButton>(QStringLiteral("cmdNombre%1").arg(N));
}

QPushButton *BancTabulo4::jouer() const { return controle<QPushButton>(QStringLiteral("cmdJouer")); }

QListWidget *BancTabulo4::liste() const { return controle<QListWidget>(QStringLiteral("ListeTables")); }

QTimer *BancTabulo4::minuterie(const char *nom) const { return controle<QTimer>(QString::fromLatin1(nom)); }

QAction *BancTabulo4::entree(const QString &nom) const { return controle<QAction>(nom); }

void BancTabulo4::cliquerMenu(const QString &nom) { entree(nom)->trigger(); }

// Table N is list item N - 2, since the list starts at table 2.
void BancTabulo4::cliquerTable(int N)
{
    QListWidget *l = liste();
    // As a child scrolls to a table the box cannot show.
    l->scrollToItem(l->item(N - 2));
    const QRect r = l->visualItemRect(l->item(N - 2));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
}

void BancTabulo4::cliquerJouer() { QTest::mouseClick(jouer(), Qt::LeftButton); }

void BancTabulo4::repondre(int N)
{
    // The click alone does not judge the answer; the four ray ticks do.
    QTest::mouseClick(bouton(N), Qt::LeftButton);
    for (int i = 0; i < 4; ++i)
        fenetre->Rayon_Timer();
}

void BancTabulo4::secondes(int n)
{
    for (int i = 0; i < n; ++i)
        fenetre->Timer1_Timer();
}

// The clock is moved before answering. For example, faux = 6 clicks buttons 2, 3, 4, 5, 2, 3, then
// button 1 fourteen times, for 20 answers in all.
void BancTabulo4::partie(int faux, int duree)
{
    cliquerJouer();
    secondes(duree);
    for (int i = 0; i < faux; ++i)
        repondre(2 + i % 4);
    for (int i = faux; i < 20; ++i)
        repondre(1);
}

void BancTabulo4::capture(const QString &nom) const
{
    QVERIFY(fenetre->grab().save(QStringLiteral(TABULO_CAPTURES "/") + nom));
}

} // namespace tabulo::essais
