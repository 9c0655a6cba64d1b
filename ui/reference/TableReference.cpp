// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableReference.h"

#include "Style.h"

#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

namespace tabulo {

// Principale::Desactivee has the base class disable the main window while this window is open; N
// is the table whose products are listed.
TableReference::TableReference(int N, FenetrePrincipale &principale, QObject *parent)
    : Fenetre(principale, Principale::Desactivee, parent)
    , m_N(N)
{
}

QWidget *TableReference::construire()
{
    auto *fenetre = new QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    fenetre->setObjectName(QStringLiteral("Table%1").arg(m_N));
    fenetre->setWindowTitle(QStringLiteral("Table de %1").arg(m_N));
    fixerTaille(fenetre, 4680, 3135);
    colorer(fenetre, QColor::fromRgb(0xFFE0C0));

    const QFont fontLigne = police(QStringLiteral("Times New Roman"), 12, true);
    // Products 1–5 fill the left column at 240 twips and 6–10 the right at 1680, in rows 600 twips
    // apart from 240. For example, k = 7 gives (7 − 1) % 5 = 1, so its top is 840. The k = 10
    // label is 1215 twips wide instead of 1095, because its line is the longest, as in "9 x 10 =
    // 90".
    for (int k = 1; k <= 10; ++k) {
        const int gauche = k <= 5 ? 240 : 1680;
        const int haut = 240 + 600 * ((k - 1) % 5);
        const int largeur = k == 10 ? 1215 : 1095;
        // For N = 7 and k = 3 the text is "7 x 3 = 21".
        QLabel *ligne = creerEtiquette(fenetre, QStringLiteral("%1 x %2 = %3").arg(m_N).arg(k).arg(m_N * k),
                                       rectTwips(gauche, haut, largeur, 375), fontLigne, QColor::fromRgb(0xFFFFFF),
                                       QColor::fromRgb(0x0000FF), true, true);
        ligne->setObjectName(QStringLiteral("Label%1").arg(k));
        ligne->setIndent(0); // a framed QLabel would indent its text from the top edge
    }

    auto *Command1 = new QPushButton(QStringLiteral("&Fermer"), fenetre);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(rectTwips(3240, 1440, 1095, 375));
    Command1->setFont(police(QStringLiteral("Times New Roman"), 12));
    // Escape, bound below, is the only key tied to this button.
    Command1->setAutoDefault(false);
    QObject::connect(Command1, &QPushButton::clicked, this, [this] { fermer(); });
    // Command1 is the window's cancel button.
    auto *echap = new QShortcut(QKeySequence(Qt::Key_Escape), fenetre);
    QObject::connect(echap, &QShortcut::activated, Command1, &QPushButton::click);
    // Starts focus on the only button, so Space also closes the window.
    Command1->setFocus();
    return fenetre;
}

} // namespace tabulo
