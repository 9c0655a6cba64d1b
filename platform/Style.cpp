// SPDX-License-Identifier: GPL-3.0-or-later
#include "Style.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace tabulo {

// Any name other than Arial, MS Sans Serif or Courier New falls back to Liberation Serif, so an
// unknown or empty name still gets a serif font.
QFont police(const QString &nom, double points, bool gras, bool italique)
{
    QString famille = QStringLiteral("Liberation Serif");
    if (nom == QLatin1String("Arial") || nom == QLatin1String("MS Sans Serif"))
        famille = QStringLiteral("Liberation Sans");
    else if (nom == QLatin1String("Courier New"))
        famille = QStringLiteral("Liberation Mono");
    QFont font(famille);
    font.setPointSizeF(points);
    font.setBold(gras);
    font.setItalic(italique);
    // The hint follows the chosen family, so if that Liberation font is missing, Qt's substitute
    // keeps the same kind: fixed width, sans or serif.
    font.setStyleHint(famille == QLatin1String("Liberation Mono") ? QFont::TypeWriter
                      : famille == QLatin1String("Liberation Sans") ? QFont::SansSerif
                                                                    : QFont::Serif);
    return font;
}

void colorer(QWidget *widget, const QColor &fond, const QColor &texte)
{
    QPalette palette = widget->palette();
    // An invalid colour leaves that part of the palette as it was; Base is set too, so text fields
    // share the background.
    if (fond.isValid()) {
        palette.setColor(QPalette::Window, fond);
        palette.setColor(QPalette::Base, fond);
        // Without this, a child widget does not paint its Window colour and shows its parent's
        // background.
        widget->setAutoFillBackground(true);
    }
    if (texte.isValid()) {
        // Only Active and Inactive are set, so the Disabled group keeps the palette's own text
        // colour.
        for (auto groupe : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(groupe, QPalette::WindowText, texte);
            palette.setColor(groupe, QPalette::Text, texte);
        }
    }
    widget->setPalette(palette);
}

QLabel *creerEtiquette(QWidget *parent, const QString &texte, const QRect &place, const QFont &font,
                       const QColor &fond, const QColor &couleurTexte, bool encadree, bool centree)
{
    auto *etiquette = new QLabel(parent);
    disposerEtiquette(etiquette, texte, place, font, fond, couleurTexte, encadree, centree);
    return etiquette;
}

void disposerEtiquette(QLabel *etiquette, const QString &texte, const QRect &place, const QFont &font,
                       const QColor &fond, const QColor &couleurTexte, bool encadree, bool centree)
{
    etiquette->setText(texte);
    etiquette->setGeometry(place);
    etiquette->setFont(font);
    etiquette->setWordWrap(true);
    // Text starts at the top of the fixed rectangle and wraps at its width.
    etiquette->setAlignment(centree ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
    if (encadree) {
        etiquette->setFrameStyle(QFrame::Box | QFrame::Plain);
        etiquette->setLineWidth(1);
    }
    // Plain text, so a label's text is never read as markup.
    etiquette->setTextFormat(Qt::PlainText);
    colorer(etiquette, fond, couleurTexte);
}

void fixerTaille(QWidget *fenetre, int largeurTwips, int hauteurTwips)
{
    // Both sizes go through twips(), and the window can no longer be resized.
    fenetre->setFixedSize(twips(largeurTwips), twips(hauteurTwips));
}

} // namespace tabulo
