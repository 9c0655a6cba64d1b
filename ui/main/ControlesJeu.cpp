// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlesJeu.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>

#include <algorithm>

namespace tabulo {

void ZoneJeu::setRayonVisible(int L, bool visible)
{
    m_rayons.at(L).visible = visible;
    update();
}

void ZoneJeu::setCouleurRayon(int L, QColor couleur)
{
    m_rayons.at(L).couleur = couleur;
    update();
}

void ZoneJeu::paintEvent(QPaintEvent *)
{
    QPainter peintre(this);
    for (int L = 1; L <= 5; ++L) {
        const Rayon &r = m_rayons.at(L);
        if (!r.visible)
            continue;
        QPen plume(r.couleur, 2);
        plume.setCapStyle(Qt::FlatCap);
        peintre.setPen(plume);
        peintre.drawLine(r.ligne);
    }
    // The control that has the keyboard wears a frame a child sees on
    // the cyan window, around it and a pixel away from it; the style's
    // own dotted line is too faint. The controls stand far enough apart
    // for it.
    const QWidget *cible = QApplication::focusWidget();
    if (cible && cible->parentWidget() == this && cible->isVisible()) {
        QPainterPath cadre;
        cadre.addRect(cible->geometry().adjusted(-1 - epaisseurCadre, -1 - epaisseurCadre, 1 + epaisseurCadre,
                                                 1 + epaisseurCadre));
        cadre.addRect(cible->geometry().adjusted(-1, -1, 1, 1));
        peintre.fillPath(cadre, couleurCadreFocus);
    }
}

ListeTables::ListeTables(QWidget *parent) : QListWidget(parent)
{
    // The play area behind shows through, in the same colour: a filled
    // viewport, at a fractional scale ("Grand écran"), covers the last
    // column of the box's own frame.
    viewport()->setAutoFillBackground(false);
    connect(this, &QListWidget::currentRowChanged, this, [this](int rangee) {
        if (rangee >= 0 && choisie)
            choisie(rangee);
    });
}

void ListeTables::ajusterLignes()
{
    // The tables in the list's own font, as large as the rest of the window's
    // small text: a 7-year-old reads and clicks them. Every row is whole, the
    // box cut to whole rows, and a scroll bar, moving a row at a time, shows
    // the ones the box cannot hold. A box that holds every row at the
    // font's own height shows them all, closer together, with no scroll bar.
    // When the box cannot hold them all, a part of the next row shows
    // below the last whole one, cut by the box's edge, so that a child sees
    // at once that more tables follow: the rows keep the font's height, a
    // little taller if needed for that part to be about half a row.
    const int cadre = frameWidth();
    const QFontMetrics mesures(font());
    const int interieur = height() - 2 * cadre;
    const bool toutes = count() > 0 && interieur / count() >= mesures.height();
    int hauteurLigne = toutes ? std::min(mesures.height() + 2, interieur / count()) : mesures.height() + 2;
    bool depasse = false;
    for (int h = hauteurLigne; !toutes && h <= mesures.height() + 8; ++h) {
        const int reste = interieur % h;
        if (interieur / h < count() && reste * 10 >= 3 * h && reste * 10 <= 7 * h) {
            hauteurLigne = h;
            depasse = true;
            break;
        }
    }
    const int visibles = std::clamp(interieur / hauteurLigne, 1, std::max(1, count()));
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(visibles < count() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (!depasse)
        resize(width(), 2 * cadre + visibles * hauteurLigne);
    const int barre = visibles < count() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
    const int largeur = width() - 2 * cadre - barre
                      - 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    // The longest name is narrowed a little rather than cut when the scroll
    // bar leaves it short of room.
    QFont police = font();
    // Each letter of the items once, on one baseline: how far they reach
    // above and below it is all the rows need.
    QString lettres;
    for (int i = 0; i < count(); ++i) {
        for (const QChar c : item(i)->text()) {
            if (!lettres.contains(c))
                lettres += c;
        }
    }
    for (int etirement = 100; etirement >= 80; etirement -= 4) {
        // At full width, the font as the layout gives it (no stretch asked),
        // which draws the same: asking for 100 % would load a second copy
        // of the same face and size.
        police.setStretch(etirement == 100 ? int(QFont::AnyStretch) : etirement);
        const QFontMetrics mesure(police);
        int plusLarge = 0;
        for (int i = 0; i < count(); ++i)
            plusLarge = std::max(plusLarge, mesure.horizontalAdvance(item(i)->text()));
        m_encre = mesure.tightBoundingRect(lettres);
        if (plusLarge <= largeur)
            break;
    }
    setFont(police);
    setUniformItemSizes(true);
    for (int i = 0; i < count(); ++i)
        item(i)->setSizeHint(QSize(largeur, hauteurLigne));
}

// Taking the focus with no table chosen chooses none: the view would make
// the first item current, which reports a change, though nothing is
// selected. With no current item the first arrow key selects table 2.
void ListeTables::focusInEvent(QFocusEvent *evenement)
{
    if (currentRow() >= 0) {
        QListWidget::focusInEvent(evenement);
        return;
    }
    const QSignalBlocker silence(this);
    QListWidget::focusInEvent(evenement);
    setCurrentRow(-1);
}

void ListeTables::mousePressEvent(QMouseEvent *evenement)
{
    const int avant = currentRow();
    QListWidget::mousePressEvent(evenement);
    const QModelIndex index = indexAt(evenement->position().toPoint());
    if (index.isValid() && avant >= 0 && index.row() == avant && currentRow() == avant && choisie)
        choisie(avant);
}

void DelegueTables::paint(QPainter *peintre, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem vue = option;
    initStyleOption(&vue, index);
    const QString texte = vue.text;
    vue.text.clear();
    m_liste->style()->drawControl(QStyle::CE_ItemViewItem, &vue, peintre, m_liste);

    const QRect encre = m_liste->encre();
    const int marge = m_liste->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_liste) + 1;
    const int ligneDeBase = vue.rect.top() + (vue.rect.height() - encre.height()) / 2 - encre.top();
    const QPalette::ColorGroup groupe = vue.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    const QPalette::ColorRole role = vue.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
    peintre->save();
    peintre->setFont(vue.font);
    peintre->setPen(vue.palette.color(groupe, role));
    peintre->drawText(QPoint(vue.rect.left() + marge, ligneDeBase), texte);
    peintre->restore();
}

Annonce::Annonce(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Annonce"));
    setGeometry(0, 0, 1, 1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void Annonce::annoncer(const QString &message)
{
    setAccessibleName(message);
    hide();
    show();
}

} // namespace tabulo
