#include "QtPeripheriques.h"

#include "Bibliotheque.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTranslator>
#include <QUrl>
#include <QWindow>

namespace tabulo {

bool installerTraductionQt(QCoreApplication &application)
{
    auto *traducteur = new QTranslator(&application);
    if (!traducteur->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducteur;
        return false;
    }
    return QCoreApplication::installTranslator(traducteur);
}

QIcon iconeApplication()
{
    QIcon icone;
    for (int taille : {16, 32, 48, 64})
        icone.addFile(QStringLiteral(":/icones/tabulo-%1.png").arg(taille), QSize(taille, taille));
    return icone;
}

namespace {

// The window a box belongs to: the one asked for, else the active one.
QWidget *fenetreDeRattachement(QWidget *demandee)
{
    for (QWidget *candidate : {demandee ? demandee->window() : nullptr, QApplication::activeWindow()}) {
        if (candidate && candidate->isVisible() && candidate->windowHandle())
            return candidate;
    }
    return nullptr;
}

} // namespace

ReponseMessage QtBoitesMessage::afficher(QWidget *parent, StyleMessage style, const QString &invite,
                                         const QString &titre)
{
    // A Qt child window follows its parent's enabled state, and the main
    // window is disabled while a secondary window is open: a box parented to
    // it could refuse every click and key. So the box has no Qt parent; it is
    // only tied to its window through the window system, which keeps it above
    // that window and centres it there.
    QMessageBox boite;
    const QPointer<QWidget> rattachement = fenetreDeRattachement(parent);
    if (rattachement) {
        boite.winId();
        boite.windowHandle()->setTransientParent(rattachement->windowHandle());
    }
    boite.setWindowTitle(titre);
    // Names typed by the user end up in prompts: never read them as markup.
    boite.setTextFormat(Qt::PlainText);
    boite.setText(invite);
    QPushButton *ok = boite.addButton(QMessageBox::Ok);
    switch (style) {
    case StyleMessage::Erreur:
        boite.setIcon(QMessageBox::Critical);
        break;
    case StyleMessage::Confirmation:
        boite.setIcon(QMessageBox::Question);
        boite.setEscapeButton(boite.addButton(QMessageBox::Cancel));
        break;
    case StyleMessage::Avis:
        boite.setIcon(QMessageBox::NoIcon);
        break;
    }
    boite.setDefaultButton(ok);
    boite.exec();
    // With no Qt parent, nothing in Qt hands the keyboard back when the box
    // goes, and the window manager picks the next window itself: openbox
    // skips the dialogs kept out of the task bar and gives it to the disabled
    // main window, so a child's next keys reached nothing.
    if (rattachement && rattachement->isVisible() && rattachement->isEnabled())
        rattachement->activateWindow();
    return boite.clickedButton() == ok ? ReponseMessage::OK : ReponseMessage::Annuler;
}

namespace {

using FabriqueSons = Sons *(*)(QObject *parent);

Sons *chargerLecteur(QObject *parent)
{
    // The library stays loaded: the effects it makes play on after the call.
    const auto fabrique = reinterpret_cast<FabriqueSons>(
        resoudreDansBibliotheque(QStringLiteral("tabulo_sons"), "tabulo_sons_v1"));
    return fabrique ? fabrique(parent) : nullptr;
}

} // namespace

void QtSons::jouer(Clip clip)
{
    if (!m_charge) {
        m_charge = true;
        m_lecteur = chargerLecteur(this);
    }
    if (m_lecteur)
        m_lecteur->jouer(clip);
}

void QtSons::bip()
{
    QApplication::beep();
}

} // namespace tabulo
