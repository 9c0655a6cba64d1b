// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmBravo.h"

#include "FenetresRecompense.h"
#include "Peripheriques.h"
#include "Style.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <array>

namespace tabulo {

// The control array Ligne(0..5): unfilled rectangles, each 240 twips inside
// the previous one, with thinner borders toward the centre. The border lies
// inside each rectangle's bounds. Ligne(0) runs along the window's own
// edges: the layout's rectangle, 90 twips short of the window's size, left
// a white strip on the right and at the bottom, 10 pixels on a big screen.
class CadresBravo : public QWidget
{
public:
    explicit CadresBravo(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        m_visible.fill(false);
    }

    void setVisible(int i, bool visible)
    {
        m_visible.at(i) = visible;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        struct Cadre
        {
            int twipsBord, epaisseur;
            QColor couleur;
        };
        const Cadre cadres[6] = {
            {0, 8, palette().color(QPalette::WindowText)},
            {240, 7, QColor::fromRgb(0xFF0000)},
            {480, 6, QColor::fromRgb(0x00C000)},
            {720, 5, QColor::fromRgb(0x0000FF)},
            {960, 4, QColor::fromRgb(0xFF00FF)},
            {1200, 3, QColor::fromRgb(0x000000)},
        };
        QPainter peintre(this);
        for (int i = 0; i < 6; ++i) {
            if (!m_visible.at(i))
                continue;
            const Cadre &c = cadres[i];
            const int d = c.twipsBord;
            const QRect r = i == 0 ? rect() : rectTwips(d, d, 7455 - 2 * d, 3975 - 2 * d);
            const int e = c.epaisseur;
            peintre.fillRect(QRect(r.left(), r.top(), r.width(), e), c.couleur);
            peintre.fillRect(QRect(r.left(), r.bottom() - e + 1, r.width(), e), c.couleur);
            peintre.fillRect(QRect(r.left(), r.top(), e, r.height()), c.couleur);
            peintre.fillRect(QRect(r.right() - e + 1, r.top(), e, r.height()), c.couleur);
        }
    }

private:
    std::array<bool, 6> m_visible{};
};

frmBravo::frmBravo(Sons &sons, QWidget *proprietaire, QObject *parent)
    : Fenetre(proprietaire, parent)
    , m_sons(sons)
{
}

QWidget *frmBravo::construire()
{
    QWidget *fenetre = creerFenetreRecompense(QStringLiteral("frmBravo"), QStringLiteral("Bravo !"), 7545, 4065,
                                               QColor::fromRgb(0xFFFFFF));

    m_Ligne = new CadresBravo(fenetre);
    m_Ligne->setObjectName(QStringLiteral("Ligne"));
    m_Ligne->setGeometry(0, 0, fenetre->width(), fenetre->height());

    // The label lies over the innermost frame's top and bottom edges; its
    // background is left unpainted (it is the window's white) so the frame
    // stays whole under the words.
    m_Label1 = creerEtiquette(fenetre, QStringLiteral("Bravo !"), rectTwips(1440, 1200, 4575, 1605),
                              police(QStringLiteral("Times New Roman"), 72), QColor(), QColor::fromRgb(0xFF0000), false, true);
    m_Label1->setObjectName(QStringLiteral("Label1"));

    m_Timer1 = new QTimer(fenetre);
    m_Timer1->setObjectName(QStringLiteral("Timer1"));
    m_Timer1->setInterval(200);
    QObject::connect(m_Timer1, &QTimer::timeout, fenetre, [this] { Timer1_Timer(); });
    return fenetre;
}

void frmBravo::chargement()
{
    m_CompteurBravo = 0;
    m_Timer1->start();
    m_Label1->hide();
    m_sons.jouer(Clip::Bravo);
    for (int i = 0; i <= 5; ++i)
        m_Ligne->setVisible(i, false);
    // The window opens with its edge drawn, never as an empty white box
    // on the white whiteboard; the first tick shows it again, unchanged.
    m_Ligne->setVisible(0, true);
}

void frmBravo::Timer1_Timer()
{
    ++m_CompteurBravo;
    if (m_CompteurBravo < 7)
        m_Ligne->setVisible(m_CompteurBravo - 1, true);
    if (m_CompteurBravo == 7)
        m_Label1->show();
}

} // namespace tabulo
