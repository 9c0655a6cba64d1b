// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the tests of the whole main window share: an event counter, a bench
// with a default student, what the play area draws, and its layout check.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "BancTabulo4.h"
#include "EssaisReglages.h"
#include "frmProgression.h"
#include "TexteAjuste.h"

namespace tabulo::essais {

// Counts the events of one type that reach the objects it watches.
class CompteEvenements : public QObject
{
public:
    explicit CompteEvenements(QEvent::Type type) : m_type(type) {}
    int nombre = 0;

protected:
    bool eventFilter(QObject *, QEvent *evenement) override
    {
        if (evenement->type() == m_type)
            ++nombre;
        return false;
    }

private:
    QEvent::Type m_type;
};

// Zoé of CM1, the default student, is chosen when the window opens.
inline essais::OptionsBanc avecEleve()
{
    essais::OptionsBanc options;
    options.eleveParDefaut = true;
    return options;
}

// What is drawn halfway along ray L: its colour, or nothing.
inline QColor rayon(const BancTabulo4 &b, int L)
{
    static const QPoint milieux[6] = {{}, {412, 184}, {412, 228}, {412, 272}, {412, 316}, {412, 360}};
    const QImage image = b.controle(QStringLiteral("ZoneJeu"))->grab().toImage();
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QColor c = image.pixelColor(milieux[L] + QPoint(dx, dy));
            if (c != QColor(0x80, 0xFF, 0xFF))
                return c;
        }
    }
    return QColor();
}

// The game's client area laid out without fault; lblResultFaux covers
// lblChoixResultat on purpose.
inline void verifierDisposition(const BancTabulo4 &b)
{
    const QStringList defauts = essais::defautsDeDisposition(b.controle(QStringLiteral("ZoneJeu")),
                                                             {QStringLiteral("lblChoixResultat/lblResultFaux")});
    QVERIFY2(defauts.isEmpty(), qPrintable(defauts.join(QStringLiteral("; "))));
}

// The colour of the focus frame at a pixel `ecart` outside the left edge of w,
// halfway down, as the game zone draws it.
inline QColor bordGauche(const BancTabulo4 &b, const QWidget *w, int ecart)
{
    const QImage image = b.controle(QStringLiteral("ZoneJeu"))->grab().toImage();
    return image.pixelColor(w->x() - ecart, w->y() + w->height() / 2);
}

inline const QColor cyan(0x80, 0xFF, 0xFF);
inline const QColor magenta(0xFF, 0x00, 0xFF);
inline const QColor jaune(0xFF, 0xFF, 0x00);


} // namespace tabulo::essais
