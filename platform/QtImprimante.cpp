// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtImprimante.h"

#include "FichierNeuf.h"
#include "Style.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QTextLayout>
#include <QTextOption>

#include <memory>
#include <vector>

#include <unistd.h>

namespace tabulo {

namespace {

// Wide enough for what most printers cannot reach, narrow enough for a
// 34-column record in Courier New 12 and a 24-point heading.
const QMarginsF marges(20, 15, 20, 15);

const QString nomParDefaut = QStringLiteral("Résultats");

// A name that could leave the working directory or hide the file is not used.
QString baseSure(const QString &nom)
{
    if (nom.isEmpty() || nom.startsWith(u'.') || nom.contains(u'/') || nom.contains(u'\\')
        || QFileInfo(nom).fileName() != nom)
        return nomParDefaut;
    return nom;
}

} // namespace

QtImprimante::QtImprimante(Destination destination) : m_destination(destination) {}

IssueImpression QtImprimante::finDocument()
{
    const QString nomDocument = m_nomDocument.isEmpty() ? nomParDefaut : m_nomDocument;
    m_nomDocument.clear();
    IssueImpression issue;
    m_role = Role::Texte;
    if (m_lignes.isEmpty()) {
        m_paysage = false;
        return issue;
    }

    const QPrinterInfo systeme = QPrinterInfo::defaultPrinter();
    if (m_destination == Destination::ImprimanteSinonPdf && !systeme.isNull()) {
        QPrinter imprimante(systeme, QPrinter::HighResolution);
        imprimante.setDocName(nomDocument);
        imprimante.setCreator(QStringLiteral("Tabulo"));
        imprimante.setPageMargins(marges, QPageLayout::Millimeter);
        if (dessiner(imprimante))
            issue.sortie = SortieImpression::Imprimante;
    }
    if (issue.sortie != SortieImpression::Imprimante)
        issue = ecrirePdf(nomDocument);
    m_lignes.clear();
    m_paysage = false;
    return issue;
}

IssueImpression QtImprimante::ecrirePdf(const QString &nomDocument) const
{
    const IssueImpression echec{SortieImpression::Echec, {}};
    // Drawn into a temporary file first: Qt's printer writes to a name, and a
    // report drawn halfway (full disk) must not take a final one. Its name
    // tells the clean-up at start whose it is, should this copy crash here.
    const fichiers::Temporaire brouillon = fichiers::creerTemporaire();
    if (brouillon.fd < 0)
        return echec;
    ::close(brouillon.fd);
    const auto retirerBrouillon = qScopeGuard([&] { fichiers::retirer(brouillon.nom); });

    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(QFile::decodeName(brouillon.nom));
    pdf.setDocName(nomDocument);
    pdf.setCreator(QStringLiteral("Tabulo"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(marges, QPageLayout::Millimeter);
    if (!dessiner(pdf))
        return echec;
    QFile dessin(QFile::decodeName(brouillon.nom));
    if (!dessin.open(QIODevice::ReadOnly))
        return echec;
    const QByteArray octets = dessin.readAll();
    dessin.close();
    if (octets.isEmpty())
        return echec;
    // An earlier report, or any other file, is never overwritten: the next
    // free "name (2).pdf", "name (3).pdf"... is taken instead.
    const fichiers::FichierLibre fichier = fichiers::ecrireSousNomLibre(baseSure(nomDocument), QStringLiteral("pdf"), octets);
    if (fichier.issue != fichiers::FichierLibre::Issue::Ecrit)
        return echec;
    return {SortieImpression::FichierPdf, fichier.nom};
}

bool QtImprimante::dessiner(QPrinter &imprimante) const
{
    imprimante.setPageOrientation(m_paysage ? QPageLayout::Landscape : QPageLayout::Portrait);
    const QRectF zone = imprimante.pageLayout().paintRectPixels(imprimante.resolution());
    const qreal largeur = zone.width();

    // Every page ends with the day printed and "Page n / N": a sheet that
    // leaves the pile still says when it was printed and what it belongs to.
    const QFont policePied = police(QStringLiteral("Times New Roman"), 9);
    const QFontMetricsF mesurePied(policePied, &imprimante);
    const qreal hauteurPied = 2 * mesurePied.height();
    const qreal hauteurPage = zone.height() - hauteurPied;

    QTextOption option;
    // A line wider than the page (a very long name) goes on below rather
    // than off the paper.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    // Laid out whole first: the foot of the first page needs the count of pages.
    struct Place
    {
        std::unique_ptr<QTextLayout> miseEnPage;
        int page = 0;
        qreal y = 0;
    };
    struct Mesure
    {
        std::unique_ptr<QTextLayout> miseEnPage;
        qreal hauteur = 0;
    };
    const auto mesurer = [&](const Ligne &ligne, const QString &texte) {
        QFont font = police(ligne.police.nom, ligne.police.taille, ligne.police.gras, ligne.police.italique);
        font.setUnderline(ligne.police.souligne);
        auto miseEnPage = std::make_unique<QTextLayout>(texte, font, &imprimante);
        miseEnPage->setTextOption(option);
        miseEnPage->beginLayout();
        qreal hauteur = 0;
        for (QTextLine l = miseEnPage->createLine(); l.isValid(); l = miseEnPage->createLine()) {
            l.setLineWidth(largeur);
            l.setPosition(QPointF(0, hauteur));
            hauteur += l.height();
        }
        miseEnPage->endLayout();
        // An empty line is as high as its font.
        return Mesure{std::move(miseEnPage), qMax(hauteur, QFontMetricsF(font, &imprimante).height())};
    };
    std::vector<Place> places;
    places.reserve(std::size_t(m_lignes.size()));
    int page = 0;
    qreal y = 0;
    const auto poser = [&](Mesure mesure) {
        places.push_back({std::move(mesure.miseEnPage), page, y});
        y += mesure.hauteur;
    };
    QList<qsizetype> entetes; // the running headings, by their index
    bool dansEntetes = false;
    qsizetype tete = -1; // the head of the block being printed
    for (qsizetype i = 0; i < m_lignes.size(); ++i) {
        const Ligne &ligne = m_lignes.at(i);
        if (ligne.role == Role::Entete) {
            if (!dansEntetes)
                entetes.clear();
            entetes.append(i);
            tete = -1;
        }
        dansEntetes = ligne.role == Role::Entete;
        if (ligne.role == Role::TeteDeBloc)
            tete = i;

        Mesure mesure = mesurer(ligne, ligne.texte);
        qreal besoin = mesure.hauteur;
        // A head keeps the first line of its block with it.
        if (ligne.role == Role::TeteDeBloc && i + 1 < m_lignes.size() && m_lignes.at(i + 1).role == Role::Texte)
            besoin += mesurer(m_lignes.at(i + 1), m_lignes.at(i + 1).texte).hauteur;
        if (y > 0 && y + besoin > hauteurPage) {
            ++page;
            y = 0;
            if (ligne.role != Role::Entete) {
                for (const qsizetype e : std::as_const(entetes))
                    poser(mesurer(m_lignes.at(e), m_lignes.at(e).texte));
            }
            if (tete >= 0 && ligne.role == Role::Texte)
                poser(mesurer(m_lignes.at(tete), m_lignes.at(tete).texte + QStringLiteral(" (suite)")));
        }
        poser(std::move(mesure));
    }
    const int pages = page + 1;
    const QString jour = QStringLiteral("Imprimé le ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));

    QPainter peintre;
    if (!peintre.begin(&imprimante))
        return false;
    const auto piedDePage = [&](int n) {
        peintre.setFont(policePied);
        const QRectF pied(0, zone.height() - mesurePied.height(), largeur, mesurePied.height());
        peintre.drawText(pied, Qt::AlignLeft | Qt::AlignVCenter, jour);
        peintre.drawText(pied, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Page %1 / %2").arg(n).arg(pages));
    };
    int pageCourante = 0;
    for (const Place &place : places) {
        if (place.page != pageCourante) {
            piedDePage(pageCourante + 1);
            if (!imprimante.newPage()) {
                peintre.end();
                return false;
            }
            pageCourante = place.page;
        }
        place.miseEnPage->draw(&peintre, QPointF(0, place.y));
    }
    piedDePage(pageCourante + 1);
    return peintre.end();
}

} // namespace tabulo
