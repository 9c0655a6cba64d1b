// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window's own widgets, beyond Qt's: the play area that draws the
// rays and the focus frame, the table list, and the two widgets that exist
// only for screen readers (the spoken announcements and the question group).

#include <QListWidget>
#include <QStyledItemDelegate>
#include <QWidget>

#include <array>
#include <functional>

namespace tabulo {

// The client area; the rays are drawn on it, under the controls, which they
// never cross.
class ZoneJeu : public QWidget
{
public:
    struct Rayon
    {
        QLine ligne;
        QColor couleur;
        bool visible = true;
    };

    // Navy on #80FFFF: 13.5 to 1.
    static constexpr QColor couleurCadreFocus{0x00, 0x00, 0x80};
    static constexpr int epaisseurCadre = 3;

    explicit ZoneJeu(QWidget *parent) : QWidget(parent) {}

    Rayon &rayon(int L) { return m_rayons.at(L); }
    void setRayonVisible(int L, bool visible);
    void setCouleurRayon(int L, QColor couleur);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    std::array<Rayon, 6> m_rayons{}; // 1..5
};

// A click on the item already chosen changes no selection and yet chooses
// that table again; a click on another item, or an arrow key, chooses once.
class ListeTables : public QListWidget
{
public:
    explicit ListeTables(QWidget *parent);

    std::function<void(int)> choisie;
    // How far the letters of the items reach above and below their
    // baseline, in the list's font (top and height; the width is none of
    // one item's).
    QRect encre() const { return m_encre; }

    // Rows of the list's own font; when the box cannot hold them all, a
    // scroll bar and about half of the next row showing below the whole
    // ones; the text placed by its letters (DelegueTables). Run again after
    // the font changes.
    void ajusterLignes();

protected:
    void focusInEvent(QFocusEvent *evenement) override;
    void mousePressEvent(QMouseEvent *evenement) override;

private:
    QRect m_encre;
};

// Draws a table's row as the style does, its text centred by its letters.
class DelegueTables : public QStyledItemDelegate
{
public:
    explicit DelegueTables(ListeTables *liste) : QStyledItemDelegate(liste), m_liste(liste) {}

    void paint(QPainter *peintre, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    ListeTables *m_liste;
};

// What a screen reader is told as the game goes ("Juste !", "Faux", the
// next question): a widget of one pixel, drawn by no one, shown again with
// each message, which a screen reader speaks as a notification.
class Annonce : public QWidget
{
public:
    explicit Annonce(QWidget *parent);
    void annoncer(const QString &message);
};

// The four boxes of the question, "7", "X", "8", "=", which a screen reader
// finds as one group named by the whole question, "7 fois 8".
class GroupeQuestion : public QWidget
{
public:
    using QWidget::QWidget;
};

} // namespace tabulo
