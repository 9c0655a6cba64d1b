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

QIcon icôneApplication()
{
    QIcon icône;
    for (int taille : {16, 32, 48, 64})
        icône.addFile(QStringLiteral(":/icones/tabulo-%1.png").arg(taille), QSize(taille, taille));
    return icône;
}

namespace {

// The window a box belongs to: the one asked for, else the active one.
QWidget *fenêtreDeRattachement(QWidget *demandée)
{
    for (QWidget *candidate : {demandée ? demandée->window() : nullptr, QApplication::activeWindow()}) {
        if (candidate && candidate->isVisible() && candidate->windowHandle())
            return candidate;
    }
    return nullptr;
}

} // namespace

RéponseMessage QtBoîtesMessage::afficher(QWidget *parent, StyleMessage style, const QString &invite,
                                         const QString &titre)
{
    // A Qt child window follows its parent's enabled state, and the main
    // window is disabled while a secondary window is open: a box parented to
    // it could refuse every click and key. So the box has no Qt parent; it is
    // only tied to its window through the window system, which keeps it above
    // that window and centres it there.
    QMessageBox boîte;
    const QPointer<QWidget> rattachement = fenêtreDeRattachement(parent);
    if (rattachement) {
        boîte.winId();
        boîte.windowHandle()->setTransientParent(rattachement->windowHandle());
    }
    boîte.setWindowTitle(titre);
    // Names typed by the user end up in prompts: never read them as markup.
    boîte.setTextFormat(Qt::PlainText);
    boîte.setText(invite);
    QPushButton *ok = boîte.addButton(QMessageBox::Ok);
    switch (style) {
    case StyleMessage::Erreur:
        boîte.setIcon(QMessageBox::Critical);
        break;
    case StyleMessage::Confirmation:
        boîte.setIcon(QMessageBox::Question);
        boîte.setEscapeButton(boîte.addButton(QMessageBox::Cancel));
        break;
    case StyleMessage::Avis:
        boîte.setIcon(QMessageBox::NoIcon);
        break;
    }
    boîte.setDefaultButton(ok);
    boîte.exec();
    // With no Qt parent, nothing in Qt hands the keyboard back when the box
    // goes, and the window manager picks the next window itself: openbox
    // skips the dialogs kept out of the task bar and gives it to the disabled
    // main window, so a child's next keys reached nothing.
    if (rattachement && rattachement->isVisible() && rattachement->isEnabled())
        rattachement->activateWindow();
    return boîte.clickedButton() == ok ? RéponseMessage::OK : RéponseMessage::Annuler;
}

namespace {

using FabriqueSons = Sons *(*)(QObject *parent);

Sons *chargerLecteur(QObject *parent)
{
#ifdef TABULO_DOSSIER_SONS
    const QString dossierConstruction = QStringLiteral(TABULO_DOSSIER_SONS);
#else
    const QString dossierConstruction;
#endif
    // The library stays loaded: the effects it makes play on after the call.
    const auto fabrique = reinterpret_cast<FabriqueSons>(
        résoudreDansBibliothèque(QStringLiteral("tabulo_sons"), "tabulo_sons_v1", dossierConstruction));
    return fabrique ? fabrique(parent) : nullptr;
}

} // namespace

void QtSons::jouer(Clip clip)
{
    if (!m_chargé) {
        m_chargé = true;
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
