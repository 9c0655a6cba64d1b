// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The printer the program hands its reports: the system's printer of
// QtImprimante, loaded with Qt Print Support from the tabulo_imprimante_systeme
// library when a report first sends it something. Without that library a
// report that has lines ends as a failure, so the teacher is told.

#include "Peripheriques.h"

#include <memory>

namespace tabulo {

class ImprimanteDifferee : public Imprimante
{
public:
    ImprimanteDifferee();
    ~ImprimanteDifferee() override;

    void setNomPolice(const QString &nom) override;
    void setTaillePolice(int points) override;
    void setGras(bool oui) override;
    void setItalique(bool oui) override;
    void setSouligne(bool oui) override;
    void imprimerLigne(const QString &texte) override;
    void setPaysage(bool oui) override;
    void setRole(Role role) override;
    void setNomDocument(const QString &nom) override;
    IssueImpression finDocument() override;

private:
    Imprimante *reelle();

    std::unique_ptr<Imprimante> m_reelle;
    bool m_chargee = false;
    bool m_lignesPerdues = false; // lines given while no printer could be loaded
};

} // namespace tabulo
