// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A secondary window with the lifecycle the program relies on: its load step
// runs once when it is opened (shown, hidden, or touched while closed), hide
// keeps it open, close destroys its controls while the object and its
// variables live on, so the next opening starts from fresh controls.
//
// A window of the main window may keep it disabled while it is open: the
// flag given at construction has each opening disable the main window just
// before the load step, and fermer() enable it again once no other window
// holds it disabled.
//
// The widget is a parentless top-level window kept above its owner through
// the window system's transient-parent link: a Qt child window would be
// disabled together with the main window it belongs to.

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace tabulo {

class FenetrePrincipale;

class Fenetre : public QObject
{
    Q_OBJECT
public:
    // What the window does to the main window while it is open.
    enum class Principale { Laissee, Desactivee };

    // A window that leaves its owner as it is.
    explicit Fenetre(QWidget *proprietaire = nullptr, QObject *parent = nullptr);
    // A window of the main window, which is also its owner.
    Fenetre(FenetrePrincipale &principale, Principale effet, QObject *parent = nullptr);
    ~Fenetre() override;

    // Windows that must not take the keyboard from their owner (the reward
    // windows) set Qt::WA_ShowWithoutActivating on their widget. A window
    // already shown is left as it is: not raised, not activated.
    void afficher();
    // Hide through here, not through the widget: a QDialog that hides itself
    // is taken for a close by the window system. A closed window is opened
    // hidden, and leaves the main window as it is: nothing is on screen that
    // the main window would have to wait for.
    void masquer();
    void fermer();
    // Opens the window hidden when it is closed; what touching a closed
    // window's caption or controls does.
    void ouvrir();

    bool estOuverte() const { return !m_widget.isNull(); }
    bool estVisible() const { return estOuverte() && m_widget->isVisible(); }
    QWidget *widget() const { return m_widget.data(); }

Q_SIGNALS:
    void fermee();

protected:
    // Builds the controls on a new parentless widget, which this object owns.
    virtual QWidget *construire() = 0;
    // The load step, run once per opening, before the window is first drawn.
    virtual void chargement() {}
    // The title-bar close box, the system's close key, or a QDialog hiding
    // itself (Esc with no cancel button of ours, accept(), reject()). The
    // default acts as a plain close; windows with a closing button run that
    // button instead, so the owner is given back as the button would. If the
    // window is still open afterwards it stays on screen as it was.
    virtual void fermetureSysteme() { fermer(); }
    // Fixed-size windows are centred on the screen when they open.
    void centrer();

    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    void ouvrirFenetre(bool desactiverPrincipale);
    void lierAuProprietaire();
    void rendreLaMainAuProprietaire();

    FenetrePrincipale *m_principale = nullptr;
    Principale m_effet = Principale::Laissee;
    // This opening disabled the main window and has yet to give it back.
    bool m_principaleDesactivee = false;
    QPointer<QWidget> m_proprietaire;
    QPointer<QWidget> m_widget;
    bool m_enConstruction = false;
    bool m_masquageDemande = false;
};

} // namespace tabulo
