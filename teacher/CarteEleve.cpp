// SPDX-License-Identifier: GPL-3.0-or-later
#include "CarteEleve.h"

#include "Style.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <array>

namespace tabulo {

namespace {

// One row of the legend: a level, the colour its cells are filled with, and its French label kept
// as UTF-8 bytes, turned into a QString only where it is drawn or named.
struct Niveau
{
    NiveauFait niveau;
    QColor couleur;
    const char *nom;
};

// In the legend's order. From "viridis", a scale made to be read by every
// kind of colour vision and in grey: its lightness rises step by step.
const std::array<Niveau, 5> niveaux = {{
    {NiveauFait::ATravailler, QColor(0x44, 0x01, 0x54), "À travailler"},
    {NiveauFait::EnCours, QColor(0x31, 0x68, 0x8E), "En cours"},
    {NiveauFait::PresqueSu, QColor(0x35, 0xB7, 0x79), "Presque su"},
    {NiveauFait::Su, QColor(0xFD, 0xE7, 0x25), "Su"},
    {NiveauFait::JamaisDemande, QColor(Qt::white), "Jamais demandé"},
}};

// The grey of the diagonal hatching, laid only over a never-asked cell so it stands apart from a
// filled one.
const QColor hachures(0xC8, 0xC8, 0xC8);
// The pen of every cell's outline, in the grid and in the legend alike.
const QColor traits(0x90, 0x90, 0x90);

// A linear search of the five rows; a level missing from the table falls back to the last row, so
// it is drawn and named as never asked.
const Niveau &decrire(NiveauFait niveau)
{
    for (const Niveau &n : niveaux) {
        if (n.niveau == niveau)
            return n;
    }
    return niveaux.back();
}

// The cell fills place and draws its top and left edges; the next cell
// draws the line they share.
void peindreCase(QPainter &peintre, const QRect &place, NiveauFait niveau)
{
    // The fill goes through couleur(), so the grid, the legend and other windows that call the
    // static all share one lookup.
    peintre.fillRect(place, CarteEleve::couleur(niveau));
    if (niveau == NiveauFait::JamaisDemande)
        peintre.fillRect(place, QBrush(hachures, Qt::BDiagPattern));
    peintre.setPen(QPen(traits, 1));
    // The brush is cleared first, or drawRect would paint over the fill and the hatching just
    // laid.
    peintre.setBrush(Qt::NoBrush);
    peintre.drawRect(place);
}

// "3 fois", and "1 fois" as well: the French word takes no plural, so no case is needed for one.
QString fois(int n)
{
    return QString::number(n) + QStringLiteral(" fois");
}

} // namespace

CarteEleve::CarteEleve(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("carteEleve"));
    setFont(police(QStringLiteral("Times New Roman"), 9));
    // Qt fills the background before each paint, which covers what paintEvent never draws: the
    // gaps between legend entries and the strip left beyond the grid.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// Stores the map and schedules a repaint; the tooltips read m_carte too, so new counts show from
// the next hover on.
void CarteEleve::setCarte(const CarteFaits &carte)
{
    m_carte = carte;
    update();
}

QColor CarteEleve::couleur(NiveauFait niveau) { return decrire(niveau).couleur; }

QString CarteEleve::nom(NiveauFait niveau) { return QString::fromUtf8(decrire(niveau).nom); }

// The cell is looked up as (B, A) but the text names A first: for B = 7 and A = 8 it begins "8 × 7
// = 56 : " and the level in lower case.
QString CarteEleve::infobulle(int B, int A) const
{
    const CaseCarte &c = m_carte.at(B, A);
    // A × B, as the game asks it.
    QString texte = QStringLiteral("%1 × %2 = %3 : ").arg(A).arg(B).arg(A * B) + nom(c.niveau).toLower();
    // The counts line depends on the asks alone, not on the level: with zero asks only the first
    // line is shown.
    if (c.demandes == 0)
        return texte;
    texte += QStringLiteral("\nDemandé ") + fois(c.demandes);
    // Five asks and two misses give "\nDemandé 5 fois, raté 2 fois."; with no miss, ", jamais
    // raté." closes the line.
    texte += c.rates == 0 ? QStringLiteral(", jamais raté.") : QStringLiteral(", raté ") + fois(c.rates) + u'.';
    return texte;
}

// Recomputed from the font and the current size on each call, so painting, hit tests and tooltips
// follow a resize with nothing cached.
CarteEleve::Geometrie CarteEleve::geometrie() const
{
    const QFontMetrics mesure(font());
    Geometrie g{};
    g.largeurEntete = mesure.horizontalAdvance(QStringLiteral("Table de 9")) + 8;
    g.hauteurEntete = mesure.height() + 2;
    g.hauteurLegende = mesure.height() + 8;
    // Whole pixels, so that every line between two cells is one pixel wide.
    g.largeurCase = (width() - 1 - g.largeurEntete) / dernierNombreJoue;
    g.hauteurCase = (height() - 1 - g.hauteurEntete - g.hauteurLegende) / (derniereTable - premiereTable + 1);
    return g;
}

// A counts from 1 at the left edge of the grid, B from premiereTable at the top; cell
// (premiereTable, 1) starts just past both headers.
QRect CarteEleve::placeCase(int B, int A) const
{
    const Geometrie g = geometrie();
    return QRect(g.largeurEntete + (A - 1) * g.largeurCase, g.hauteurEntete + (B - premiereTable) * g.hauteurCase,
                 g.largeurCase, g.hauteurCase);
}

// Tries each cell in turn. Cells never overlap, so at most one matches; a point in a header, the
// legend or the leftover strip finds none.
std::optional<std::pair<int, int>> CarteEleve::caseEn(QPoint point) const
{
    for (int B = premiereTable; B <= derniereTable; ++B) {
        for (int A = 1; A <= dernierNombreJoue; ++A) {
            if (placeCase(B, A).contains(point))
                return std::pair{B, A};
        }
    }
    return std::nullopt;
}

void CarteEleve::paintEvent(QPaintEvent *)
{
    QPainter peintre(this);
    const Geometrie g = geometrie();
    const QFontMetrics mesure(font());
    peintre.setPen(couleurs::violet);

    // Each number is centred over its column, taking its x and width from that column's cell in
    // the first table.
    for (int A = 1; A <= dernierNombreJoue; ++A) {
        const QRect place = placeCase(premiereTable, A);
        peintre.drawText(QRect(place.left(), 0, place.width(), g.hauteurEntete), Qt::AlignCenter,
                         QString::number(A));
    }
    for (int B = premiereTable; B <= derniereTable; ++B) {
        const QRect place = placeCase(B, 1);
        // Set again on every row because peindreCase leaves the grey outline pen behind.
        peintre.setPen(couleurs::violet);
        peintre.drawText(QRect(0, place.top(), g.largeurEntete - 4, place.height()), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("Table de %1").arg(B));
        for (int A = 1; A <= dernierNombreJoue; ++A)
            peindreCase(peintre, placeCase(B, A), m_carte.at(B, A).niveau);
    }

    // The legend, in one line under the grid.
    const int cote = mesure.height() - 4;
    // The legend starts under the grid's left edge. Each entry is a square as tall as the font
    // less 4 pixels, a 4-pixel gap, its label, then 14 pixels before the next.
    int x = g.largeurEntete;
    // Centres the square vertically in the legend band.
    const int y = height() - g.hauteurLegende + (g.hauteurLegende - cote) / 2;
    for (const Niveau &n : niveaux) {
        peindreCase(peintre, QRect(x, y, cote, cote), n.niveau);
        x += cote + 4;
        const QString texte = QString::fromUtf8(n.nom);
        // Reset here too, after peindreCase has changed the pen.
        peintre.setPen(couleurs::violet);
        peintre.drawText(QRect(x, height() - g.hauteurLegende, mesure.horizontalAdvance(texte) + 2, g.hauteurLegende),
                         Qt::AlignLeft | Qt::AlignVCenter, texte);
        x += mesure.horizontalAdvance(texte) + 14;
    }
}

// Over a cell, the tooltip is tied to that cell's rectangle, so Qt hides it once the pointer
// leaves the cell; anywhere else, any tooltip is hidden. Both paths return true, so the base class
// adds no tooltip of its own.
bool CarteEleve::event(QEvent *evenement)
{
    if (evenement->type() == QEvent::ToolTip) {
        auto *aide = static_cast<QHelpEvent *>(evenement);
        if (const auto c = caseEn(aide->pos()))
            QToolTip::showText(aide->globalPos(), infobulle(c->first, c->second), this, placeCase(c->first, c->second));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(evenement);
}

} // namespace tabulo
