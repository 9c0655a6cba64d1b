// SPDX-License-Identifier: GPL-3.0-or-later
#include "TexteAjuste.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QSet>
#include <QStyle>
#include <QToolTip>

#include <algorithm>
#include <climits>

namespace tabulo {

// Tries sizes from the font's own down to the floor in half points and returns at the first that
// fits. It first tries one line, which fits when the advance fits the width and the ascent fits
// the height. Only then, if lines are allowed, it tries the word-wrapped block. With a 12-point
// font and the 9-point floor, seven sizes are tried: 12, 11.5 … 9. A font already below the floor,
// or sized in pixels (-1), is tried at none.
TexteAjuste ajusterTexte(const QString &texte, QFont police, QSize place, bool lignes, qreal plancher)
{
    const int largeur = place.width();
    for (qreal points = police.pointSizeF(); points >= plancher; points -= 0.5) {
        police.setPointSizeF(points);
        const QFontMetrics mesures(police);
        // What lies below the last line's baseline. Taking it off the wrapped height lets that
        // line's descenders overflow, as the one-line test does by checking only the ascent.
        const int pied = mesures.lineSpacing() - mesures.ascent();
        if (mesures.horizontalAdvance(texte) <= largeur && mesures.ascent() <= place.height())
            return {police, texte, true, false};
        if (lignes) {
            // An unbounded height, so only the width breaks lines. A word longer than the width
            // still widens the rectangle, which the next test rejects.
            const QRect r = mesures.boundingRect(QRect(0, 0, largeur, INT_MAX), Qt::TextWordWrap, texte);
            if (r.width() <= largeur && r.height() - pied <= place.height())
                return {police, texte, true, true};
        }
    }
    // Nothing fit: the floor size, with one line cut in its middle to the width, so entier is
    // false.
    police.setPointSizeF(plancher);
    return {police, QFontMetrics(police).elidedText(texte, Qt::ElideMiddle, largeur), false, false};
}

namespace {

// Count of leading characters two texts share, for example 3 for "Martin" and "Marie".
qsizetype prefixeCommun(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

} // namespace

// Names that fit get no entry. Every other name gets a middle cut, once even when it is listed
// twice. Up to 16 rounds then recut the groups that still confuse, and names still alike after the
// last round are returned as they stand.
QHash<QString, QString> coupesDistinctes(const QStringList &noms, const std::function<bool(const QString &)> &tient,
                                         const Coupe &couper)
{
    QSet<QString> entiers;
    QHash<QString, QString> coupes;
    for (const QString &nom : noms) {
        if (tient(nom))
            entiers.insert(nom);
        else if (!coupes.contains(nom))
            coupes.insert(nom, couper(nom, false));
    }
    // Names cut alike keep, after a "…", the part from a little before the
    // first letter that tells them apart. Each round sets apart at least the
    // names that differ at that letter, so a few rounds separate any names a
    // row can tell apart at all.
    for (int tour = 0; tour < 16; ++tour) {
        // Names grouped by the text they now show. A group of two or more, or one showing exactly
        // a whole name, is a confusion.
        QHash<QString, QStringList> parCoupe;
        for (auto i = coupes.cbegin(); i != coupes.cend(); ++i)
            parCoupe[i.value()] << i.key();
        bool confusion = false;
        for (auto groupe = parCoupe.cbegin(); groupe != parCoupe.cend(); ++groupe) {
            QStringList membres = groupe.value();
            if (membres.size() < 2 && !entiers.contains(groupe.key()))
                continue;
            confusion = true;
            membres.sort();
            qsizetype difference = membres.first().size();
            // After sorting, the shortest common prefix of neighbours is the shortest of any pair.
            // For "Dupont Alice" and "Dupont Alain" it is 9, so the recut starts at 5: "…t Alice"
            // and "…t Alain" before the right cut.
            for (qsizetype k = 0; k + 1 < membres.size(); ++k)
                difference = std::min(difference, prefixeCommun(membres[k], membres[k + 1]));
            if (entiers.contains(groupe.key()))
                difference = std::min(difference, prefixeCommun(membres.first(), groupe.key()));
            // Four letters of context are kept before the difference. A difference within the
            // first four letters recuts the whole name, now at its right end.
            const qsizetype debut = std::max<qsizetype>(0, difference - 4);
            for (const QString &nom : std::as_const(membres))
                coupes[nom] = couper(debut == 0 ? nom : QStringLiteral("…") + nom.mid(debut), true);
        }
        // Stops once a round finds every cut distinct from the others and from the whole names.
        if (!confusion)
            break;
    }
    return coupes;
}

// QFrame's paint draws only the frame, so QLabel's own whole-text drawing never happens. The fit
// is recomputed on every paint from the current contents rectangle.
void EtiquetteNom::paintEvent(QPaintEvent *evenement)
{
    QFrame::paintEvent(evenement);
    // No name chosen yet, as at most starts: measuring nothing would load
    // the box's font for no letter drawn.
    if (text().isEmpty())
        return;
    QPainter peintre(this);
    const QRect zone = contentsRect();
    const TexteAjuste a = ajusterTexte(text(), font(), zone.size(), true);
    peintre.setFont(a.police);
    // A name drawn smaller than the box was made for sits in its middle.
    const Qt::Alignment verticale = a.police.pointSizeF() < font().pointSizeF()
                                      ? Qt::AlignVCenter
                                      : alignment() & Qt::AlignVertical_Mask;
    // The label's horizontal alignment is kept. Word wrap is asked for only when the fit was found
    // on several lines.
    const int drapeaux = int((alignment() & Qt::AlignHorizontal_Mask) | verticale)
                       | (a.enLignes ? int(Qt::TextWordWrap) : 0);
    style()->drawItemText(&peintre, zone, drapeaux, palette(), isEnabled(), a.texte, foregroundRole());
}

// The whole name is shown as a tooltip only when none was set and the name does not show whole;
// that event is consumed.
bool EtiquetteNom::event(QEvent *evenement)
{
    if (evenement->type() == QEvent::ToolTip && toolTip().isEmpty()
        && !ajusterTexte(text(), font(), contentsRect().size(), true).entier) {
        QToolTip::showText(static_cast<QHelpEvent *>(evenement)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(evenement);
}

// Any change to the model the view has now forgets the width, so the next paint or tooltip
// rebuilds the table. A model set on the view later is not watched.
DelegueNoms::DelegueNoms(QAbstractItemView *vue)
    : QStyledItemDelegate(vue)
    , m_vue(vue)
{
    QAbstractItemModel *modele = vue->model();
    const auto oublier = [this] { m_largeur = -1; };
    connect(modele, &QAbstractItemModel::rowsInserted, this, oublier);
    connect(modele, &QAbstractItemModel::rowsRemoved, this, oublier);
    connect(modele, &QAbstractItemModel::dataChanged, this, oublier);
    connect(modele, &QAbstractItemModel::modelReset, this, oublier);
    connect(modele, &QAbstractItemModel::layoutChanged, this, oublier);
}

void DelegueNoms::calculer(const QStyleOptionViewItem &option) const
{
    const QStyle *style = m_vue->style();
    const int marge = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_vue) + 1);
    // Recorded before the table is filled, so affichage takes it as current for this viewport
    // width.
    m_largeur = m_vue->viewport()->width();
    const int largeur = m_largeur - marge;
    m_affichages.clear();

    const QFont base = option.font;
    const QFontMetrics mesures(base);
    QFont plancher = base;
    plancher.setPointSizeF(plancherPoints);
    const QFontMetrics mesuresPlancher(plancher);

    QStringList noms;
    const QAbstractItemModel *modele = m_vue->model();
    for (int rangee = 0; rangee < modele->rowCount(m_vue->rootIndex()); ++rangee) {
        const QString nom = modele->index(rangee, 0, m_vue->rootIndex()).data(Qt::DisplayRole).toString();
        if (mesures.horizontalAdvance(nom) > largeur)
            noms << nom;
    }
    QStringList coupes;
    for (const QString &nom : std::as_const(noms)) {
        QFont police = base;
        bool reduit = false;
        // Sizes run from half a point below the list's size down to the floor. The first that fits
        // keeps the name whole.
        for (qreal points = base.pointSizeF() - 0.5; points >= plancherPoints && !reduit; points -= 0.5) {
            police.setPointSizeF(points);
            if (QFontMetrics(police).horizontalAdvance(nom) <= largeur) {
                m_affichages.insert(nom, {points, nom});
                reduit = true;
            }
        }
        if (!reduit)
            coupes << nom;
    }
    if (coupes.isEmpty())
        return;
    // Every name of the list takes part: a cut one must not read as another.
    QStringList tous;
    for (int rangee = 0; rangee < modele->rowCount(m_vue->rootIndex()); ++rangee)
        tous << modele->index(rangee, 0, m_vue->rootIndex()).data(Qt::DisplayRole).toString();
    // Shrunk names count as whole here, so no cut may read as one of them. Cuts are measured at
    // the floor size they will be drawn at.
    const QSet<QString> aCouper(coupes.cbegin(), coupes.cend());
    const QHash<QString, QString> textes = coupesDistinctes(
        tous, [&aCouper](const QString &nom) { return !aCouper.contains(nom); },
        [&](const QString &texte, bool aDroite) {
            return mesuresPlancher.elidedText(texte, aDroite ? Qt::ElideRight : Qt::ElideMiddle, largeur);
        });
    for (auto i = textes.cbegin(); i != textes.cend(); ++i)
        m_affichages.insert(i.key(), {plancherPoints, i.value()});
}

const DelegueNoms::Affichage *DelegueNoms::affichage(const QStyleOptionViewItem &option,
                                                    const QModelIndex &index) const
{
    // A changed width, or -1 after a model change, rebuilds the table. The pointer lives until the
    // next rebuild, and null means the name is drawn as the model gives it.
    if (m_largeur != m_vue->viewport()->width())
        calculer(option);
    const auto trouve = m_affichages.constFind(index.data(Qt::DisplayRole).toString());
    return trouve == m_affichages.cend() ? nullptr : &trouve.value();
}

void DelegueNoms::paint(QPainter *peintre, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The model's text and font are filled in, then replaced only in this copy. The items keep the
    // whole name.
    QStyleOptionViewItem vue = option;
    initStyleOption(&vue, index);
    if (const Affichage *a = affichage(vue, index)) {
        vue.text = a->texte;
        vue.font.setPointSizeF(a->points);
    }
    const QWidget *widget = vue.widget;
    (widget ? widget->style() : m_vue->style())->drawControl(QStyle::CE_ItemViewItem, &vue, peintre, widget);
}

QSize DelegueNoms::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize taille = QStyledItemDelegate::sizeHint(option, index);
    taille.setWidth(std::min(taille.width(), m_vue->viewport()->width()));
    return taille;
}

bool DelegueNoms::helpEvent(QHelpEvent *evenement, QAbstractItemView *vue, const QStyleOptionViewItem &option,
                            const QModelIndex &index)
{
    if (evenement->type() == QEvent::ToolTip && index.isValid()) {
        QStyleOptionViewItem ligne = option;
        initStyleOption(&ligne, index);
        const Affichage *a = affichage(ligne, index);
        // Only a cut name differs from its whole text. A shrunk one shows whole, so the base
        // delegate's tooltip handling applies.
        if (a && a->texte != index.data(Qt::DisplayRole).toString()) {
            QToolTip::showText(evenement->globalPos(), index.data(Qt::DisplayRole).toString(), vue);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(evenement, vue, option, index);
}

} // namespace tabulo
