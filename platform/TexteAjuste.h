// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Names typed by a teacher or a child are shown whole where the box allows:
// the font shrinks, down to a floor, until the name fits; past the floor the
// name is cut with "…", its whole text in the tooltip, and no two names of a
// list are ever cut to look alike.

#include <QFont>
#include <QHash>
#include <QLabel>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>

class QAbstractItemView;

namespace tabulo {

// Below this a name is cut rather than shrunk further: the smallest text of
// the program's windows.
inline constexpr qreal plancherPoints = 9.0;

struct TexteAjuste
{
    QFont police;
    QString texte;     // the text to draw: the name, or the name cut with "…"
    bool entier;       // the name shows whole
    bool enLignes;     // drawn on lines broken at blanks
};

// The largest font, from `police` down to `plancher` in half points, that
// shows `texte` whole in `place`: on one line, or when `lignes` allows, on
// several broken at blanks. The last line may lose the foot of its
// descenders, as labels do everywhere. Past the floor, one line cut in the
// middle.
TexteAjuste ajusterTexte(const QString &texte, QFont police, QSize place, bool lignes,
                         qreal plancher = plancherPoints);

// What each name of a list that does not `tient` (fit) shows: `couper` cuts
// a text to the row, in its middle, or at its right end (`aDroite`) for the
// part of a name from a position on. Never the same for two different names
// nor the same as a whole name of the list.
using Coupe = std::function<QString(const QString &texte, bool aDroite)>;
QHash<QString, QString> coupesDistinctes(const QStringList &noms, const std::function<bool(const QString &)> &tient,
                                         const Coupe &couper);

// A label for a name: drawn shrunk or cut as ajusterTexte says, on lines
// broken at blanks; text() stays the whole name.
class EtiquetteNom : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *evenement) override;
    bool event(QEvent *evenement) override;
};

// The item delegate of a list of names (the register dialogs): each name in
// the list's font shrunk to fit the row's width, else cut without two names
// alike; the whole name in the tooltip of a cut one. The names stay the
// items' text, for the keyboard and the accessibility tree alike.
class DelegueNoms : public QStyledItemDelegate
{
public:
    explicit DelegueNoms(QAbstractItemView *vue);

    void paint(QPainter *peintre, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // No wider than the list: a long name never brings a horizontal scroll bar.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *evenement, QAbstractItemView *vue, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    struct Affichage
    {
        qreal points;
        QString texte;
    };
    const Affichage *affichage(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void calculer(const QStyleOptionViewItem &option) const;

    QAbstractItemView *m_vue;
    // Only the names that do not fit at the list's own size.
    mutable QHash<QString, Affichage> m_affichages;
    mutable int m_largeur = -1; // of the rows the table was made for; -1 once the list changed
};

} // namespace tabulo
