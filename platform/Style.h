// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The look of every window: twips to pixels, the fonts of the layouts with
// their metric-compatible stand-ins, colours.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QWidget;
class QLabel;

namespace tabulo {

// The colours several windows share.
namespace couleurs {
inline constexpr QColor violet{0x80, 0x00, 0x80};     // headings and instructions
inline constexpr QColor rougeFonce{0xC0, 0x00, 0x00}; // "Cliquez enfin sur OK."
inline constexpr QColor vertPale{0xC0, 0xFF, 0xC0};   // the register dialogs' labels
inline constexpr QColor vertClair{0x80, 0xFF, 0x80};  // the results and progress windows
inline constexpr QColor vert{0x00, 0xC0, 0x00};
inline constexpr QColor bleu{0x00, 0x00, 0xFF};       // records on screen
} // namespace couleurs

// 15 twips to a pixel at 96 dpi; Qt's own high-DPI scaling does the rest.
constexpr int twips(int t) { return (t + 7) / 15; }
inline QRect rectTwips(int gauche, int haut, int largeur, int hauteur)
{
    return QRect(twips(gauche), twips(haut), twips(largeur), twips(hauteur));
}

// "Times New Roman", "Arial", "Courier New", "MS Sans Serif": the family is
// replaced by Liberation Serif, Sans or Mono, which have the same metrics.
QFont police(const QString &nom, double points, bool gras = false, bool italique = false);

// Background and text colours of a widget; an invalid colour keeps the system's.
void colorer(QWidget *widget, const QColor &fond, const QColor &texte = QColor());

// A label as a window's layout rows describe it (Tabulo4's disposition[],
// a ModeleDialogueRegistre): text, place in twips, word wrap, optionally
// framed (thin single border) and centred.
QLabel *creerEtiquette(QWidget *parent, const QString &texte, const QRect &place, const QFont &font,
                       const QColor &fond, const QColor &couleurTexte, bool encadree, bool centree);
// The same for a label made by the caller (one that draws its text its own way).
void disposerEtiquette(QLabel *etiquette, const QString &texte, const QRect &place, const QFont &font,
                       const QColor &fond, const QColor &couleurTexte, bool encadree, bool centree);

// A fixed-size top-level window with the given client area in twips.
void fixerTaille(QWidget *fenetre, int largeurTwips, int hauteurTwips);

} // namespace tabulo
