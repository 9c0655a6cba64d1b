// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the teacher's windows share: the top-level widget that gives Esc to a
// cancel button and Enter to a default button, and controls built from rows
// of names, texts and places in twips.

#include <QDialog>
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>

class QPushButton;
class QLineEdit;

namespace tabulo {

class Dialogue : public QDialog
{
public:
    explicit Dialogue(Qt::WindowFlags drapeaux);

    // Esc clicks this button (when enabled) instead of hiding the dialog.
    void setBoutonAnnulation(QPushButton *bouton) { m_annulation = bouton; }
    void reject() override;

private:
    QPointer<QPushButton> m_annulation;
};

// A fixed-size window's flags: a title bar with its close box, no minimise
// or maximise box.
Qt::WindowFlags drapeauxFenetreFixe(bool dansBarreDesTaches);

// The system's background of text and list boxes: a window's own colour
// would otherwise reach the boxes it holds.
QColor fondSysteme();

struct LigneBouton
{
    const char *nom;
    const char *texte;
    QRect place; // twips
    const char *bulle;
};

// Buttons never become default on their own: Enter presses a button only
// where a window names one as its default.
QPushButton *creerBouton(QWidget *parent, const LigneBouton &ligne, const QFont &police);

// A one-line box that shows "*" for every typed character.
QLineEdit *creerBoiteMotDePasse(QWidget *parent, const char *nom, const QRect &placeTwips, const char *bulle);

} // namespace tabulo
