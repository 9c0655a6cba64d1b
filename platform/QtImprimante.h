// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The printer of the system. Lines are kept with their fonts until the
// document ends; only then is it laid out, on the default printer when there
// is one that opens, else as a PDF file in the working directory.

#include "Peripheriques.h"

#include <QList>
#include <QString>

class QPrinter;

namespace tabulo {

class QtImprimante : public Imprimante
{
public:
    enum class Destination {
        ImprimanteSinonPdf, // the program's way
        PdfSeulement,       // never paper: for tests on a machine that has a printer
    };

    explicit QtImprimante(Destination destination = Destination::ImprimanteSinonPdf);

    void setNomPolice(const QString &nom) override { m_police.nom = nom; }
    void setTaillePolice(int points) override { m_police.taille = points; }
    void setGras(bool oui) override { m_police.gras = oui; }
    void setItalique(bool oui) override { m_police.italique = oui; }
    void setSouligne(bool oui) override { m_police.souligne = oui; }
    void imprimerLigne(const QString &texte) override { m_lignes.append({m_police, texte, m_role}); }
    void setRole(Role role) override { m_role = role; }
    void setPaysage(bool oui) override { m_paysage = oui; }
    void setNomDocument(const QString &nom) override { m_nomDocument = nom; }
    IssueImpression finDocument() override;

private:
    struct Police
    {
        // Before a report sets a font, its first (empty) line takes this one.
        QString nom = QStringLiteral("Times New Roman");
        int taille = 12;
        bool gras = false;
        bool italique = false;
        bool souligne = false;
    };
    struct Ligne
    {
        Police police;
        QString texte;
        Role role = Role::Texte;
    };

    bool dessiner(QPrinter &imprimante) const;
    IssueImpression ecrirePdf(const QString &nomDocument) const;

    Destination m_destination;
    Police m_police;
    Role m_role = Role::Texte;
    QList<Ligne> m_lignes;
    QString m_nomDocument;
    bool m_paysage = false;
};

} // namespace tabulo
