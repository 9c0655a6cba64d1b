// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the tests of the class and student dialogs share: the real main
// window over doubles in an empty working folder, with the moves a child
// makes in the dialogs, and the texts the dialogs show.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QTimer>
#include <memory>

#include "BancTabulo4.h"
#include "FichiersDonnees.h"
#include "Style.h"


namespace tabulo::essais {


inline const QString interdit =
    QStringLiteral("Ce nom ne peut pas être utilisé : il contient un caractère interdit (\\ / : * ? \" < > |).");

// Two other classes of the folder: a name they list shares its results file.
inline void autresClasses()
{
    QVERIFY(ecrireOctets(fichiers::registreEleves(QStringLiteral("CM2")), lignesCRLF({"Léa", "Léo Marin", "Paul"})));
    QVERIFY(ecrireOctets(fichiers::registreEleves(QStringLiteral("CE1")), lignesCRLF({"LÉA"})));
}

// The refusal at Ajouter of a name another class lists, to the child.
inline QString homonyme(const QString &nom, const QString &classes)
{
    return QStringLiteral("Il y a déjà un élève « %1 » dans %2 : tes résultats et les siens seraient mélangés. "
                          "Ajoute l'initiale de ton nom de famille, par exemple « %1 B. ».")
        .arg(nom, classes);
}

// The refusal at OK of a name already listed here and in another class:
// only the teacher can set the two apart.
inline QString homonymeListe(const QString &nom, const QString &classes)
{
    return QStringLiteral("Ton nom « %1 » est aussi dans la liste de %2 : tes résultats et ceux de l'autre élève "
                          "seraient mélangés. Demande à ton enseignant de corriger l'un des deux noms.")
        .arg(nom, classes);
}

// Real key presses, accented letters included (QTest::keyClicks takes ASCII
// only).
inline void taper(QWidget *widget, const QString &texte)
{
    for (const QChar c : texte) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

inline QStringList textesDe(const QListWidget *liste)
{
    QStringList textes;
    for (int i = 0; i < liste->count(); ++i)
        textes << liste->item(i)->text();
    return textes;
}

inline OptionsBanc affichee()
{
    OptionsBanc options;
    options.afficher = true;
    return options;
}

// The real main window, shown, and the two dialogs it opens.
struct Banc : BancTabulo4
{
    Banc() : BancTabulo4(affichee()) {}

    Tabulo4 *principale() const { return fenetre.get(); }
    void menuClasses() { cliquerMenu(QStringLiteral("mnuEntChoixClasse")); }
    void menuEleves() { cliquerMenu(QStringLiteral("mnuEntChoixNomElev")); }
    void ouvrir(bool classe)
    {
        classe ? menuClasses() : menuEleves();
        // Activation arrives through the event loop; qWaitForWindowActive()
        // would already count the main window's focus, as transient parent.
        if (!dialogue(classe)
            || !QTest::qWaitFor([this, classe] { return QApplication::activeWindow() == dialogue(classe); }))
            qFatal("dialog not active");
    }

    // The dialog on screen, found as the window system would.
    QWidget *dialogue(bool classe) const
    {
        return fenetreVisible(classe ? QStringLiteral("frmEntreeChoixClasse") : QStringLiteral("frmEntChoixNomElev"));
    }
    QLineEdit *saisie(bool classe) const { return dialogue(classe)->findChild<QLineEdit *>(); }
    QListWidget *liste(bool classe) const { return dialogue(classe)->findChild<QListWidget *>(); }
    QPushButton *bouton(bool classe, const char *nom) const
    {
        return dialogue(classe)->findChild<QPushButton *>(QLatin1String(nom));
    }
    QPushButton *nouveau(bool classe) const { return bouton(classe, classe ? "cmdNouvelle" : "cmdNouveau"); }
    void ajouter(bool classe) { QTest::mouseClick(bouton(classe, "cmdAjouter"), Qt::LeftButton); }
    void ok(bool classe) { QTest::mouseClick(bouton(classe, "cmdOK"), Qt::LeftButton); }
    void cliquerNom(bool classe, const QString &nom)
    {
        QListWidget *l = liste(classe);
        const auto trouves = l->findItems(nom, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY2(!trouves.isEmpty(), qPrintable(nom));
        l->scrollToItem(trouves.first());
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(trouves.first()).center());
    }
    // Menu entry, typing, Ajouter, a click on the name, OK.
    void choisir(bool classe, const QString &nom)
    {
        ouvrir(classe);
        QVERIFY(dialogue(classe));
        taper(saisie(classe), nom);
        ajouter(classe);
        cliquerNom(classe, nom);
        ok(classe);
        QVERIFY(!dialogue(classe));
    }

    QStringList messages() const
    {
        QStringList textes;
        for (const MessageAffiche &m : boites.messages) {
            if (m.style != StyleMessage::Erreur || m.titre != QLatin1String("Erreur"))
                textes << QStringLiteral("<not an Erreur box>");
            textes << m.invite;
        }
        return textes;
    }

    // A whole game of right answers on table N.
    void partieSurLaTable(int N)
    {
        cliquerTable(N);
        partie(0, 0);
    }
};

inline QString fichierDe(bool classe)
{
    return classe ? fichiers::fichierClasses : fichiers::registreEleves(QStringLiteral("CM1"));
}


// A test's working folder and main window, made afresh for each test.
class BancDesDialogues
{
protected:
    void preparer()
    {
        m_dossier = std::make_unique<DossierDeTravail>();
        m_banc = std::make_unique<Banc>();
    }
    void ranger()
    {
        m_banc.reset();
        m_dossier.reset();
    }

    // The student dialog needs a chosen class: CM1, chosen through the class
    // dialog, whose own message list is then forgotten.
    Banc &banc(bool classe)
    {
        if (!classe && m_banc->texte(QStringLiteral("lblClasse")).isEmpty()) {
            m_banc->choisir(true, QStringLiteral("CM1"));
            m_banc->boites.messages.clear();
        }
        return *m_banc;
    }

    std::unique_ptr<DossierDeTravail> m_dossier;
    std::unique_ptr<Banc> m_banc;
};

} // namespace tabulo::essais
