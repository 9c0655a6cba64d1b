// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The outside world as the windows see it. Each device has one real Qt
// implementation (Qt*.cpp) and a double for the tests (tests/doubles).

#include <QString>

#include <functional>

class QWidget;

namespace tabulo {

enum class StyleMessage {
    Erreur,       // critical icon, OK
    Confirmation, // OK and Cancel
    Avis,         // notice: OK, no icon
    Question,     // Oui and Non, Non the default button: Enter alone keeps things as they are
    AvisFichier,  // notice of a file written: "Ouvrir" (answers Oui) and OK, the default
};

enum class ReponseMessage { OK, Annuler, Oui, Non };

class BoitesMessage
{
public:
    virtual ~BoitesMessage() = default;
    // Modal. parent is the window the box belongs to (may be null); a box
    // closed any other way than by a button answers Annuler, or Non for a
    // question.
    virtual ReponseMessage afficher(QWidget *parent, StyleMessage style, const QString &invite,
                                    const QString &titre) = 0;
    // Closes the boxes still on screen as if closed without a button: what
    // they asked no longer holds (the game a box warned would be lost has
    // ended and been stored under it).
    virtual void fermerOuvertes() {}
};

// The box every fault is told in: critical icon, title "Erreur", OK.
inline void afficherErreur(BoitesMessage &boites, QWidget *parent, const QString &invite)
{
    boites.afficher(parent, StyleMessage::Erreur, invite, QStringLiteral("Erreur"));
}

enum class Clip { BonneReponse, Bravo, Fin };

class Sons
{
public:
    virtual ~Sons() = default;
    virtual void jouer(Clip clip) = 0; // returns at once
    virtual void bip() = 0;
};

// A voice that reads the questions aloud, for the children who read poorly.
class Voix
{
public:
    virtual ~Voix() = default;
    // Readies the speech engine without holding up the windows; `prete` is
    // then called once, on the caller's thread, true when a French voice
    // can speak. Later calls only call `prete` again with the same answer.
    virtual void preparer(std::function<void(bool)> prete) = 0;
    // Says the text, cutting short what was still being said: the child has
    // moved on. Nothing is heard when no voice is ready. A speech service
    // that stopped answering (it died, or was restarted) is found again for
    // this text; when it cannot be, `perdue` (setPerdue) is called.
    virtual void dire(const QString &texte) = 0;
    // Calls `ensuite` once, on the caller's thread, as soon as nothing said
    // is still being heard: at once when the voice is silent or not ready,
    // and after a few seconds at most. A clip that would cover a sentence
    // waits for its end.
    virtual void apresParole(std::function<void()> ensuite) = 0;
    // Called on the caller's thread when the speech service stopped
    // answering and could not be started again: nothing will be heard.
    virtual void setPerdue(std::function<void()> perdue) = 0;
};

// Where a document went when it was ended. A classroom PC often has no
// printer: the document is then kept as a PDF file, and the teacher is told.
enum class SortieImpression {
    Imprimante, // handed to the system's printer
    FichierPdf, // no printer took it: written to the PDF file named beside it
    Echec,      // neither printed nor written
    Vide,       // no line since the last end: nothing to send
};

struct IssueImpression
{
    SortieImpression sortie = SortieImpression::Vide;
    QString fichier; // the PDF file's name in the working directory, for FichierPdf
};

// One printed document of text lines, begun by its first line. Every page
// carries, at its foot, the day it was printed and "Page n / N".
class Imprimante
{
public:
    virtual ~Imprimante() = default;
    virtual void setNomPolice(const QString &nom) = 0;
    virtual void setTaillePolice(int points) = 0;
    virtual void setGras(bool) = 0;
    virtual void setItalique(bool) = 0;
    virtual void setSouligne(bool) = 0;
    virtual void imprimerLigne(const QString &texte) = 0;
    // The current document on landscape paper; it lasts until the document
    // ends, the next one starting in portrait.
    virtual void setPaysage(bool oui) = 0;
    // The name of the current document in the print queue, and the name
    // (without ".pdf") of the file it is written to when no printer takes it.
    // The caller passes a name that is safe as a file name of the working
    // directory; it lasts until the document ends.
    virtual void setNomDocument(const QString &nom) = 0;
    virtual IssueImpression finDocument() = 0;

    // What the next lines are to the pages, until changed or the document
    // ends. The running headings (a run of Entete lines) are printed where
    // they come and again at the top of every later page, until another run
    // replaces them. A block's head (a pupil's name over their records) is
    // never left alone at the foot of a page, and comes again, followed by
    // "(suite)", over the rest of its block on the next page: no record
    // shows under another pupil's name. Devices that lay out no pages
    // ignore it.
    enum class Role { Texte, Entete, TeteDeBloc };
    virtual void setRole(Role) {}
};

} // namespace tabulo
