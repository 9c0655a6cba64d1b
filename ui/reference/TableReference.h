#pragma once

// The reference window of one multiplication table, "Table de N": the ten
// products of N, from 1 to 10, in two columns. One class serves the eight
// tables.

#include "Fenetre.h"

namespace tabulo {

class FenetrePrincipale;

class TableReference : public Fenetre
{
public:
    TableReference(int N, FenetrePrincipale &principale, QObject *parent = nullptr);

    int table() const { return m_N; }

protected:
    QWidget *construire() override;
    void chargement() override;
    // The window has no close box; a close key of the window system still
    // has to give the main window back, as "&Fermer" does.
    void fermetureSysteme() override { Command1_Click(); }

private:
    void Command1_Click();

    int m_N;
    FenetrePrincipale &m_principale;
};

} // namespace tabulo
