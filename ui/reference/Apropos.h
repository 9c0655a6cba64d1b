#pragma once

// The About window: the program's title and who made it.

#include "Fenetre.h"

namespace tabulo {

class FenetrePrincipale;

class frmApropos : public Fenetre
{
public:
    explicit frmApropos(FenetrePrincipale &principale, QObject *parent = nullptr);

protected:
    QWidget *construire() override;
    void chargement() override;
    // The close box acts like "&OK", so the main window is given back.
    void fermetureSysteme() override { cmdOK_Click(); }

private:
    void cmdOK_Click();

    FenetrePrincipale &m_principale;
};

} // namespace tabulo
