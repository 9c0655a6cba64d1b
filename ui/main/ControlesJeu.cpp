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
    connect(this, &QListWidget::currentRowChanged, this, [this](int rangee) {
        if (rangee >= 0 && choisie)
            choisie(rangee);
    });
}

void ListeTables::ajusterLignes()
{
    const int cadre = frameWidth();
    const int hauteurLigne = (height() - 2 * cadre) / std::max(1, count());
    const int largeur = width() - 2 * cadre
                      - 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    QFont police = font();
    for (int pixels = QFontInfo(police).pixelSize(); pixels > 6; --pixels) {
        police.setPixelSize(pixels);
        const QFontMetrics mesures(police);
        QRect encre;
        int plusLarge = 0;
        for (int i = 0; i < count(); ++i) {
            encre |= mesures.tightBoundingRect(item(i)->text());
            plusLarge = std::max(plusLarge, mesures.horizontalAdvance(item(i)->text()));
        }
        m_encre = encre;
        if (encre.height() <= hauteurLigne && plusLarge <= largeur)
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
