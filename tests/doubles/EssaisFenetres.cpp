// SPDX-License-Identifier: GPL-3.0-or-later
#include "EssaisFenetres.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>
#include <QTextDocumentFragment>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tabulo::essais {

QWidget *fenetreVisible(const QString &nom)
{
    // A hidden window of that name is skipped; among several visible ones, the first found wins.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == nom && w->isVisible())
            return w;
    }
    return nullptr;
}

void cliquer(QWidget *fenetre, const char *bouton)
{
    // Searches the whole child tree by object name; when nothing matches, QVERIFY2 records the
    // failure naming the button and returns, so no click happens.
    auto *b = fenetre->findChild<QAbstractButton *>(QString::fromUtf8(bouton));
    QVERIFY2(b, bouton);
    QTest::mouseClick(b, Qt::LeftButton);
}

namespace {

QString nomDe(const QWidget *w)
{
    // Unnamed widgets go by their class name, so messages and chevauchementsPermis pairs use it,
    // e.g. "QLabel/QPushButton".
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// What of a control shows on screen: the whole control, or for a label
// without frame or colour of its own, only its text.
QRect zoneVisible(const QWidget *w)
{
    const auto *etiquette = qobject_cast<const QLabel *>(w);
    if (!etiquette)
        return w->geometry();
    const QWidget *parent = etiquette->parentWidget();
    const bool cadre = etiquette->frameShape() != QFrame::NoFrame;
    // A filled background only counts when its colour differs from the parent's, since otherwise
    // it cannot be told apart on screen.
    const bool fond = etiquette->autoFillBackground()
                   && etiquette->palette().color(etiquette->backgroundRole())
                          != parent->palette().color(parent->backgroundRole());
    if (cadre || fond)
        return etiquette->geometry();
    // An empty frameless label draws nothing, and an empty QRect intersects nothing, so it never
    // overlaps.
    if (etiquette->text().isEmpty())
        return QRect();
    const int drapeaux = int(etiquette->alignment()) | (etiquette->wordWrap() ? int(Qt::TextWordWrap) : 0);
    // A rich-text caption shows its text, not its markup.
    const bool riche = etiquette->textFormat() == Qt::RichText
                    || (etiquette->textFormat() == Qt::AutoText && Qt::mightBeRichText(etiquette->text()));
    const QString texte =
        riche ? QTextDocumentFragment::fromHtml(etiquette->text()).toPlainText() : etiquette->text();
    // The text is measured inside contentsRect with the label's alignment and wrapping, then moved
    // by pos() into parent coordinates to compare with siblings' geometry.
    return QFontMetrics(etiquette->font())
        .boundingRect(etiquette->contentsRect(), drapeaux, texte)
        .translated(etiquette->pos());
}

// Why a control's caption does not fit it, or nothing. The last line of a
// label may lose the foot of its descenders, as it does on every system,
// but no line may be lost.
QString captionCoupee(const QWidget *w)
{
    if (const auto *etiquette = qobject_cast<const QLabel *>(w)) {
        if (etiquette->text().isEmpty())
            return {};
        const QFontMetrics mesures(etiquette->font());
        if (!etiquette->wordWrap()) {
            const int largeur = mesures.horizontalAdvance(etiquette->text());
            if (largeur > etiquette->contentsRect().width())
                return QStringLiteral("its text needs %1 px of %2").arg(largeur).arg(etiquette->contentsRect().width());
        }
        // Subtracting the part of a line below the ascent lets the last line's descenders be cut:
        // with lineSpacing 17 and ascent 13, a label 4 px short still passes.
        const int besoin = etiquette->heightForWidth(etiquette->width()) - (mesures.lineSpacing() - mesures.ascent());
        if (besoin > etiquette->height())
            return QStringLiteral("its lines need %1 px of %2").arg(besoin).arg(etiquette->height());
        return {};
    }
    if (const auto *bouton = qobject_cast<const QAbstractButton *>(w)) {
        QString texte = bouton->text();
        // Removes each "&" not followed by another, as mnemonic marks are not drawn: "&Jouer" is
        // measured as "Jouer", and "&&" as the single "&" it draws.
        texte.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        const QFontMetrics mesures(bouton->font());
        // Margins on both sides count, hence twice PM_ButtonMargin.
        const int marge = 2 * bouton->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, bouton);
        if (mesures.horizontalAdvance(texte) + marge > bouton->width() || mesures.height() > bouton->height())
            return QStringLiteral("\"%1\" does not fit %2 x %3 px").arg(texte).arg(bouton->width()).arg(bouton->height());
    }
    return {};
}

} // namespace

double contraste(const QColor &a, const QColor &b)
{
    // Each channel is linearised from its 0-1 value, then weighted, green most; adding 0.05 to
    // both keeps black finite: white on black gives 1.05 / 0.05 = 21, equal colours 1.
    const auto luminance = [](const QColor &c) {
        const auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QStringList defautsDeDisposition(const QWidget *fenetre, const QStringList &chevauchementsPermis)
{
    QStringList defauts;
    QList<const QWidget *> controles;
    // Only direct children are compared, so overlaps are sought among siblings; separate windows
    // and controls hidden in this window are left out.
    for (const QWidget *w : fenetre->findChildren<const QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow() || !w->isVisibleTo(fenetre))
            continue;
        controles << w;
        // A plain widget that groups controls: its controls are checked within it.
        if (w->metaObject() == &QWidget::staticMetaObject)
            defauts << defautsDeDisposition(w, chevauchementsPermis);
        // Child geometry is in the parent's coordinates, so it must lie wholly within the window's
        // own rect, whose origin is 0,0.
        if (!fenetre->rect().contains(w->geometry()))
            defauts << QStringLiteral("%1 lies outside the window").arg(nomDe(w));
        const QString coupe = captionCoupee(w);
        if (!coupe.isEmpty())
            defauts << QStringLiteral("%1: %2").arg(nomDe(w), coupe);
    }
    for (qsizetype i = 0; i < controles.size(); ++i) {
        // Each unordered pair is checked once, j starting after i; an allowed pair matches
        // whichever order it was written in.
        for (qsizetype j = i + 1; j < controles.size(); ++j) {
            const QString a = nomDe(controles[i]);
            const QString b = nomDe(controles[j]);
            if (chevauchementsPermis.contains(a + u'/' + b) || chevauchementsPermis.contains(b + u'/' + a))
                continue;
            if (zoneVisible(controles[i]).intersects(zoneVisible(controles[j])))
                defauts << QStringLiteral("%1 overlaps %2").arg(a, b);
        }
    }
    return defauts;
}

} // namespace tabulo::essais
