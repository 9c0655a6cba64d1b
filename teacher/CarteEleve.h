// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The child's map in the progress window: the tables 2 to 9 down, the numbers
// 1 to 9 across (the numbers a game asks), each fact coloured by how well it is known, a neutral
// hatched cell for a fact never asked, the times asked and missed in each
// cell's tooltip, and the legend of the colours in French.
//
// The colours differ in lightness first, from dark ("À travailler") to light
// ("Su"), so that a child or a teacher who tells colours apart badly still
// reads the order; the never-asked cell is white and hatched.

#include "Faits.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>

namespace tabulo {

class CarteEleve : public QWidget
{
    Q_OBJECT
public:
    explicit CarteEleve(QWidget *parent = nullptr);

    void setCarte(const CarteFaits &carte);
    const CarteFaits &carte() const { return m_carte; }

    // "8 × 7 = 56 : à travailler" and its counts, for the cell of table B and
    // number A.
    QString infobulle(int B, int A) const;
    // Where the cell is drawn, in the widget.
    QRect placeCase(int B, int A) const;

    static QColor couleur(NiveauFait niveau);
    static QString nom(NiveauFait niveau);

protected:
    void paintEvent(QPaintEvent *evenement) override;
    bool event(QEvent *evenement) override;

private:
    struct Geometrie
    {
        int largeurEntete; // the column of the tables' names
        int hauteurEntete; // the row of the numbers
        int largeurCase;
        int hauteurCase;
        int hauteurLegende;
    };
    Geometrie geometrie() const;
    std::optional<std::pair<int, int>> caseEn(QPoint point) const;

    CarteFaits m_carte{{}};
};

} // namespace tabulo
